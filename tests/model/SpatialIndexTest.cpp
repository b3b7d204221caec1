// The drawing's spatial index: what a repaint of some areas finds is every
// element that paints there, in painting order, after adds, removals,
// moves reported by NoteElement, changes of order, a load and DeleteAll;
// checked against a search of the whole list.
#include "ModelTestSupport.h"

#include "model/SvgDocument.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace modeltest;

namespace {

bool Meets(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether one of the element's paint areas (a long line's chain) meets
// one of areas.
bool PaintsInto(const CSvgElement& element, const std::vector<CRect>& areas)
{
    bool meets = false;
    element.ForEachPaintArea([&](const CRect& mine) {
        meets = meets || std::any_of(areas.begin(), areas.end(), [&](const CRect& a) { return Meets(mine, a); });
    });
    return meets;
}

// Every element the index must find for areas, bottom first.
std::vector<CSvgElement*> Expected(const CSvgDocument& drawing, const std::vector<CRect>& areas)
{
    std::vector<CSvgElement*> found;
    for (const auto& element : drawing.GetList().Items())
        if (PaintsInto(*element, areas))
            found.push_back(element.get());
    return found;
}

// What the index found, without the near ones that paint elsewhere, in
// the order it gave.
std::vector<CSvgElement*> Found(CSvgDocument& drawing, const std::vector<CRect>& areas)
{
    std::vector<CSvgElement*> found = drawing.ElementsMeeting(areas);
    std::erase_if(found, [&](const CSvgElement* e) { return !PaintsInto(*e, areas); });
    return found;
}

} // namespace

TEST(SpatialIndex, FindsWhatPaintsThereInPaintingOrderThroughEveryChange)
{
    std::mt19937 random(7);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    CSvgDocument drawing;
    std::vector<CSvgElement*> added;
    for (int i = 0; i < 600; ++i) {
        // Mostly on the canvas, some far outside it, some huge, some lines.
        const int kind = i % 7 == 0 ? kindLine : kindRect;
        const int x = between(-500, 4600), y = between(-500, 4600);
        const int size = i % 50 == 0 ? 5000 : between(0, 300);
        auto element = MakeElement(kind, x, y, x + between(-size, size), y + between(-size, size));
        added.push_back(element.get());
        drawing.Add(std::move(element));
    }
    auto check = [&](const char* when) {
        for (int q = 0; q < 40; ++q) {
            std::vector<CRect> areas;
            for (int a = between(1, 4); a > 0; --a) {
                const int x = between(-600, 4700), y = between(-600, 4700);
                areas.emplace_back(x, y, x + between(1, 400), y + between(1, 400));
            }
            ASSERT_EQ(Found(drawing, areas), Expected(drawing, areas)) << when << " query " << q;
        }
    };
    check("added");

    // Moves and resizes, each reported before and after.
    for (int i = 0; i < 200; ++i) {
        CSvgElement* e = added[static_cast<std::size_t>(between(0, 599))];
        drawing.NoteElement(*e);
        e->MoveBy(between(-800, 800), between(-800, 800));
        drawing.NoteElement(*e);
    }
    check("moved");

    // Order: to the front, to the back, inserted in between (one removed
    // before comes back), removed (kept here).
    std::vector<std::unique_ptr<CSvgElement>> removed;
    auto takeBack = [&](CSvgElement* e) {
        std::unique_ptr<CSvgElement> taken = drawing.Remove(e);
        for (auto it = removed.begin(); !taken && it != removed.end(); ++it)
            if (it->get() == e) {
                taken = std::move(*it);
                removed.erase(it);
                break;
            }
        return taken;
    };
    for (int i = 0; i < 100; ++i) {
        CSvgElement* e = added[static_cast<std::size_t>(between(0, 599))];
        switch (i % 4) {
        case 0: drawing.BringElementToFront(e); break;
        case 1: drawing.SendElementToBack(e); break;
        case 2: drawing.InsertAt(between(0, drawing.GetCount()), takeBack(e)); break;
        case 3: removed.push_back(takeBack(e)); break;
        }
    }
    check("reordered");

    // Read in place, then emptied.
    const std::vector<std::uint8_t> bytes = drawing.ToBytes();
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(file, CArchive::load);
    drawing.Load(ar);
    check("loaded");

    // Read again and changed before any query: every element read waits to
    // be entered, together with those changed, removed and added since.
    CMemFile again(bytes.data(), bytes.size());
    CArchive reread(again, CArchive::load);
    drawing.Load(reread);
    for (int i = 0; i < 60; ++i) {
        CSvgElement* e = drawing.GetAt(between(0, drawing.GetCount() - 1));
        switch (i % 3) {
        case 0:
            drawing.NoteElement(*e);
            e->MoveBy(between(-800, 800), between(-800, 800));
            drawing.NoteElement(*e);
            break;
        case 1: drawing.Remove(e); break;
        case 2: {
            const int x = between(0, 4000), y = between(0, 4000);
            drawing.Add(MakeElement(kindRect, x, y, x + 50, y + 50));
            break;
        }
        }
    }
    check("loaded and changed");
    drawing.DeleteAll();
    EXPECT_TRUE(drawing.ElementsMeeting({ CRect(-10000, -10000, 10000, 10000) }).empty());
}
