// Connectors: connection points, attachments that follow their elements,
// the stored form with its references, and the safety of attachments when
// elements are destroyed.
#include "model/SvgDocument.h"
#include "platform/Archive.h"
#include "support/RecordingDC.h"
#include "shapes/ConnectionPoints.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapePolygon.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CSvgElement> Make(int kind, int x1, int y1, int x2, int y2)
{
    auto element = CreateElement(kind);
    element->SetPoints(x1, y1, x2, y2);
    return element;
}

std::unique_ptr<CSvgConnector> MakeConnector(int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0)
{
    auto element = Make(kindConnector, x1, y1, x2, y2);
    return std::unique_ptr<CSvgConnector>(static_cast<CSvgConnector*>(element.release()));
}

// Adds the element to the drawing, which owns it from then on.
template <class T> T* AddTo(CSvgDocument& drawing, std::unique_ptr<T> element)
{
    T* raw = element.get();
    drawing.Add(std::move(element));
    return raw;
}

CSvgConnector* AsConnector(CSvgElement* element)
{
    return element && element->GetRuntimeClass() == RUNTIME_CLASS(CSvgConnector) ? static_cast<CSvgConnector*>(element)
                                                                                  : nullptr;
}

std::string PointsText(const CPointList& points)
{
    std::string text;
    for (const CPoint& p : points.Points()) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    return text;
}

void LoadDrawing(CSvgDocument& drawing, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    drawing.Load(ar);
}

std::vector<const CSvgElement*> Deps(const CSvgElement& element)
{
    return { element.Dependents().begin(), element.Dependents().end() };
}

} // namespace

TEST(ConnectionPoints, PerShapeKindInIndexOrder)
{
    struct Case {
        int kind;
        CRect rect;
        const char* points;
    };
    const Case cases[] = {
        { kindEllipse, { 10, 10, 50, 31 }, "10,10 50,10 50,31 10,31 10,20 50,20 30,10 30,31 30,20" },
        { kindRect, { 10, 10, 50, 31 }, "10,10 50,10 50,31 10,31 10,20 50,20 30,10 30,31 30,20" },
        { kindActor, { 10, 10, 50, 31 }, "10,10 50,10 50,31 10,31 10,20 50,20 30,10 30,31 30,20" },
        { kindText, { 10, 10, 50, 31 }, "10,10 50,10 50,31 10,31 10,20 50,20 30,10 30,31 30,20" },
        { kindGroup, { 10, 10, 50, 31 }, "10,10 50,10 50,31 10,31 10,20 50,20 30,10 30,31 30,20" },
        { kindChord, { 10, 10, 50, 31 }, "30,20" }, // no vertices yet: the centre alone
        // The rectangle as stored, not normalised.
        { kindRect, { 50, 31, 10, 10 }, "50,31 10,31 10,10 50,10 50,20 10,20 30,31 30,10 30,20" },
        // Centres truncate toward zero.
        { kindEllipse, { -5, -5, 0, 0 }, "-5,-5 0,-5 0,0 -5,0 -5,-2 0,-2 -2,-5 -2,0 -2,-2" },
        { kindLine, { 0, 0, 100, 50 }, "0,0 100,50 50,25" },
        { kindConnector, { 100, 50, 0, 0 }, "100,50 0,0 50,25" },
    };
    for (const Case& c : cases) {
        const auto element = Make(c.kind, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        EXPECT_EQ(PointsText(CollectConnectionPoints(*element)), c.points) << "kind " << c.kind;
    }

    // The polygon family: its vertices as last placed, then the centre.
    auto polygonElement = CreateElement(kindPolygon);
    auto* placed = DynamicDowncast<CSvgShapePolygon>(polygonElement->GetShape());
    ASSERT_NE(placed, nullptr);
    const CPoint clicks[] = { { 10, 10 }, { 50, 10 }, { 30, 41 } };
    placed->CreateFromPoints(clicks);
    polygonElement->GetSvg(1); // places the vertices
    EXPECT_EQ(PointsText(CollectConnectionPoints(*polygonElement)), "10,10 50,10 30,41 30,25");

    // Visited directly: groups and text offer the box points; a polygon
    // visited as null takes the vertices of the shape given.
    CPointList points;
    CSvgShape polygon;
    polygon.GetPoints() = { { 1, 2 }, { 3, 4 } };
    CConnectionPointCollector collector(points, CRect(0, 0, 10, 10), &polygon);
    EXPECT_TRUE(collector.VisitPolygon(nullptr));
    EXPECT_EQ(PointsText(points), "1,2 3,4 5,5");
    EXPECT_TRUE(collector.VisitGroup(nullptr)); // every visit starts afresh
    EXPECT_EQ(PointsText(points), "0,0 10,0 10,10 0,10 0,5 10,5 5,0 5,10 5,5");
    EXPECT_TRUE(collector.VisitText(nullptr));
    EXPECT_EQ(points.GetSize(), 9);
}

TEST(PointList, NearestTakesTheFirstOfTiesAndZeroWhenEmpty)
{
    struct Case {
        std::vector<CPoint> points;
        CPoint at;
        int nearest;
    };
    const Case cases[] = {
        { { }, { 5, 5 }, 0 },
        { { { 0, 0 }, { 10, 0 }, { 20, 0 } }, { 12, 0 }, 1 },
        { { { 0, 0 }, { 10, 0 } }, { 5, 0 }, 0 },            // an exact tie
        { { { 3, 1 }, { 3, 0 } }, { 0, 0 }, 0 },             // 3.16 and 3 both count as 3
        { { { 3, 0 }, { 4, 0 }, { 2, 0 } }, { 0, 0 }, 2 },
        { { { 100, 0 }, { 65536, 0 } }, { 0, 0 }, 0 },       // far points do not wrap round
        { { { -2147483647 - 1, 0 }, { 2147483647, 0 } }, { 2147483647, 5 }, 1 },
    };
    for (const Case& c : cases) {
        CPointList list;
        for (const CPoint& p : c.points)
            list.Add(p);
        EXPECT_EQ(list.Nearest(c.at.x, c.at.y), c.nearest) << c.at.x << "," << c.at.y;
    }
}

TEST(PointList, DrawsACrossOnEveryPoint)
{
    CPointList list;
    list.Add({ 10, 20 });
    CRecordingDC dc;
    list.DrawCrosses(&dc);
    const std::vector<std::string> expected = { "MoveTo(8,20)", "LineTo(12,20)", "MoveTo(10,18)", "LineTo(10,22)" };
    EXPECT_EQ(dc.Calls(), expected);
}

TEST(ConnectorReattach, EndsFollowTheirElementOnly)
{
    struct Case {
        int startIndex, endIndex;
        bool startOnMoved, endOnMoved;
        CPoint p1, p2; // after the rectangle moved right by 20
    };
    // The rectangle (0,0)-(40,40) offers 9 points; the connector starts at
    // (1,1) and ends at (2,2).
    const Case cases[] = {
        { 0, 5, false, true, { 1, 1 }, { 60, 20 } },   // index 5: right middle
        { 0, 2, true, true, { 20, 0 }, { 60, 40 } },   // both ends on one element
        { 1, 9, true, true, { 60, 0 }, { 2, 2 } },     // index 9 is not offered: stays
        { -1, 1000, true, true, { 1, 1 }, { 2, 2 } },
        { 3, 3, true, false, { 20, 40 }, { 2, 2 } },
    };
    for (const Case& c : cases) {
        auto moved = Make(kindRect, 0, 0, 40, 40);
        auto other = Make(kindRect, 200, 200, 240, 240);
        auto connector = MakeConnector(1, 1, 2, 2);
        connector->SetStart(c.startOnMoved ? moved.get() : other.get(), c.startIndex);
        connector->SetEnd(c.endOnMoved ? moved.get() : nullptr, c.endIndex);
        moved->MoveBy(20, 0);
        connector->Reattach(moved.get());
        EXPECT_EQ(connector->GetPoint1(), c.p1) << c.startIndex << "/" << c.endIndex;
        EXPECT_EQ(connector->GetPoint2(), c.p2) << c.startIndex << "/" << c.endIndex;
    }
}

TEST(ConnectorReattach, DrawingPassAndVisitor)
{
    CSvgDocument drawing;
    auto* toA = AddTo(drawing, MakeConnector(40, 20, 100, 20));
    auto* a = AddTo(drawing, Make(kindRect, 0, 0, 40, 40));
    auto* toB = AddTo(drawing, MakeConnector(40, 20, 100, 20));
    auto* b = AddTo(drawing, Make(kindRect, 100, 0, 140, 40));
    auto* line = AddTo(drawing, Make(kindLine, 0, 0, 5, 5));
    toA->SetEnd(a, 5);
    toB->SetEnd(b, 4);

    a->MoveBy(0, 10);
    drawing.ReattachConnectors(a);
    EXPECT_EQ(toA->GetPoint2(), CPoint(40, 30));
    EXPECT_EQ(toB->GetPoint2(), CPoint(100, 20));
    EXPECT_EQ(line->GetRect(), CRect(0, 0, 5, 5));

    b->MoveBy(0, 10);
    CReattachVisitor visitor(b);
    EXPECT_TRUE(toB->Accept(visitor));
    EXPECT_FALSE(line->Accept(visitor));
    EXPECT_FALSE(b->Accept(visitor));
    EXPECT_EQ(toB->GetPoint2(), CPoint(100, 30));
}

TEST(ConnectorEnds, ReverseSwapsEverythingAndRegistrationsFollowTheEnds)
{
    auto a = Make(kindRect, 0, 0, 10, 10);
    auto b = Make(kindRect, 50, 50, 60, 60);
    auto c = MakeConnector(10, 5, 50, 55);
    c->SetStart(a.get(), 5);
    c->SetEnd(b.get(), 4);
    c->Reverse();
    EXPECT_EQ(c->GetStart(), b.get());
    EXPECT_EQ(c->GetStartIndex(), 4);
    EXPECT_EQ(c->GetEnd(), a.get());
    EXPECT_EQ(c->GetEndIndex(), 5);
    EXPECT_EQ(c->GetPoint1(), CPoint(50, 55));
    EXPECT_EQ(c->GetPoint2(), CPoint(10, 5));
    EXPECT_EQ(Deps(*a), std::vector<const CSvgElement*> { c.get() });
    EXPECT_EQ(Deps(*b), std::vector<const CSvgElement*> { c.get() });

    // One registration per distinct element, gone when no end refers to it.
    c->SetStart(a.get(), 1);
    EXPECT_EQ(Deps(*a).size(), 1u);
    EXPECT_TRUE(Deps(*b).empty());
    c->SetStart(nullptr, 3);
    EXPECT_EQ(Deps(*a).size(), 1u);
    EXPECT_EQ(c->GetStartIndex(), 3); // a free end keeps the index it was given
    c->SetEnd(b.get(), 0);
    EXPECT_TRUE(Deps(*a).empty());
    c.reset();
    EXPECT_TRUE(Deps(*b).empty());
}

TEST(ConnectorSafety, DestroyedElementsFreeTheirEnds)
{
    auto a = Make(kindRect, 0, 0, 10, 10);
    auto b = Make(kindRect, 50, 50, 60, 60);
    auto c1 = MakeConnector();
    auto c2 = MakeConnector();
    c1->SetStart(a.get(), 1);
    c1->SetEnd(b.get(), 2);
    c2->SetStart(c1.get(), 0); // a connector attached to a connector
    c2->SetEnd(a.get(), 3);

    a.reset();
    EXPECT_EQ(c1->GetStart(), nullptr);
    EXPECT_EQ(c1->GetStartIndex(), -1);
    EXPECT_EQ(c1->GetEnd(), b.get());
    EXPECT_EQ(c1->GetEndIndex(), 2);
    EXPECT_EQ(c2->GetEnd(), nullptr);
    EXPECT_EQ(c2->GetEndIndex(), -1);

    c1.reset();
    EXPECT_EQ(c2->GetStart(), nullptr);
    EXPECT_TRUE(Deps(*b).empty());
    b->MoveBy(1, 1);
    c2->Reattach(b.get()); // nothing attached: nothing happens
    EXPECT_FALSE(c2->HasReferences());
}

TEST(ConnectorSafety, DeleteAllInEveryOrder)
{
    // a, a connector on a, a connector on that connector and on itself.
    std::array<int, 3> order = { 0, 1, 2 };
    do {
        auto drawing = std::make_unique<CSvgDocument>();
        auto a = Make(kindRect, 0, 0, 10, 10);
        auto c1 = MakeConnector();
        auto c2 = MakeConnector();
        c1->SetStart(a.get(), 1);
        c2->SetStart(c1.get(), 0);
        c2->SetEnd(c2.get(), 1);
        // Kept outside the drawing, attached to all three: it is told of
        // each one's end, in whatever order they go.
        auto watcherElement = MakeConnector();
        CSvgConnector* watcher = watcherElement.get();
        watcher->SetStart(a.get(), 0);
        watcher->SetEnd(c2.get(), 0);
        auto second = MakeConnector();
        second->SetStart(c1.get(), 1);
        const std::array<CSvgElement*, 3> elements = { a.get(), c1.get(), c2.get() };
        std::array<std::unique_ptr<CSvgElement>, 3> owned = { std::move(a), std::move(c1), std::move(c2) };
        for (int i : order)
            drawing->Add(std::move(owned[static_cast<std::size_t>(i)]));
        EXPECT_EQ(Deps(*elements[0]).size(), 2u);
        // The sanitizers see any use of a destroyed element here.
        drawing.reset();
        EXPECT_EQ(watcher->GetStart(), nullptr);
        EXPECT_EQ(watcher->GetEnd(), nullptr);
        EXPECT_EQ(second->GetStart(), nullptr);
        EXPECT_FALSE(watcher->HasReferences());
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(ConnectorStoredForm, AttachedElementInFullThenABackReference)
{
    auto e = Make(kindRect, 1, 2, 3, 4);
    auto c = MakeConnector(10, 20, 30, 40);
    c->SetStart(e.get(), 5);
    c->SetEnd(e.get(), 7);
    const Bytes doubles = Hex("0000000000000000 000000000000F03F 0000000000000000 000000000000F03F");
    const Bytes expected = ClassRecord("CSvgConnector") + Hex("00 00 00") + Dword(10) + Dword(20) + Dword(30)
        + Dword(40) + ClassRecord("CSvgShapeLine") + Hex("03 80") + doubles + Hex("00000000") + ClassRecord("kvPen")
        + Hex("01000000 00000000") + Hex("00000000") + ClassRecord("kvBrush") + Hex("00000000 01000000")
        + Hex("0000 0000 03 80") + Dword(0) + Dword(0) + Dword(0)
        + Hex("01 80") + Dword(5)
        + ClassRecord("CSvgElement") + Hex("00 00 00") + Dword(1) + Dword(2) + Dword(3) + Dword(4)
        + ClassRecord("CSvgShapeRect") + Hex("09 80") + doubles + Hex("00000000 05 80 01000000 00000000")
        + Hex("FFFFFF00 06 80 00000000 01000000") + Hex("0000 0000 09 80") + Dword(0) + Dword(0)
        + Hex("000000000000F03F 000000000000F03F")
        + Dword(7) + Hex("08 00");
    const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(c.get()); });
    EXPECT_EQ(stored, expected);

    // Read alone, the element inside belongs to the archive; when it goes,
    // the ends are freed rather than left dangling.
    std::unique_ptr<CSvgElement> loaded;
    {
        CMemFile file(stored);
        CArchive ar(file, CArchive::load);
        loaded = ar.ReadOwned<CSvgElement>();
        CSvgConnector* connector = AsConnector(loaded.get());
        ASSERT_NE(connector, nullptr);
        ASSERT_NE(connector->GetStart(), nullptr);
        EXPECT_EQ(connector->GetStart(), connector->GetEnd());
        EXPECT_EQ(connector->GetStart()->GetRect(), CRect(1, 2, 3, 4));
        EXPECT_EQ(connector->GetEndIndex(), 7);
    }
    EXPECT_EQ(AsConnector(loaded.get())->GetStart(), nullptr);
    EXPECT_EQ(AsConnector(loaded.get())->GetEnd(), nullptr);
}

TEST(ConnectorStoredForm, ReferencesMustNameElements)
{
    const auto free = MakeConnector(1, 2, 3, 4);
    const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(free.get()); });
    // The tail: start index, start reference, end index, end reference.
    ASSERT_EQ(Bytes(stored.end() - 12, stored.end()), Hex("FFFFFFFF 0000 FFFFFFFF 0000"));
    struct Case {
        Bytes reference;
        const char* outcome;
    };
    const Case cases[] = {
        { Hex("02 00"), "loaded" },                // the connector itself
        { Hex("04 00"), "badClass" },              // its shape
        { ClassRecord("kvPen"), "badClass" },      // a new object of another kind
        { Hex("03 80"), "badClass" },              // a class tag of the line shape
        { Hex("63 00"), "badIndex" },              // beyond the table
    };
    for (const Case& c : cases) {
        const Bytes bytes = Bytes(stored.begin(), stored.end() - 8) + c.reference + Hex("FFFFFFFF 0000");
        EXPECT_EQ(Outcome([&] {
            CMemFile file(bytes);
            CArchive ar(file, CArchive::load);
            auto loaded = ar.ReadOwned<CSvgElement>();
            if (CSvgConnector* connector = AsConnector(loaded.get())) {
                EXPECT_EQ(connector->GetStart(), connector);
            }
        }), c.outcome);
    }
}

TEST(ConnectorFile, AttachmentsBeforeAndAfterTheConnectorRoundTrip)
{
    CSvgDocument drawing;
    auto* a = AddTo(drawing, Make(kindRect, 0, 0, 40, 40));
    auto* c = AddTo(drawing, MakeConnector(40, 20, 100, 120));
    auto* b = AddTo(drawing, Make(kindEllipse, 100, 100, 140, 140));
    c->SetStart(a, 5);
    c->SetEnd(b, 4);
    const Bytes bytes = drawing.ToBytes();
    // b is written in full inside the connector (object 12); the list's
    // entry for it is a back-reference, then the background colour.
    EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), Hex("0C 00 FF FF F0 00"));

    CSvgDocument loaded;
    LoadDrawing(loaded, bytes);
    ASSERT_EQ(loaded.GetCount(), 3);
    CSvgConnector* connector = AsConnector(loaded.GetAt(1));
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->GetStart(), loaded.GetAt(0));
    EXPECT_EQ(connector->GetStartIndex(), 5);
    EXPECT_EQ(connector->GetEnd(), loaded.GetAt(2));
    EXPECT_EQ(connector->GetEndIndex(), 4);
    EXPECT_EQ(loaded.ToBytes(), bytes);

    loaded.GetAt(2)->MoveBy(10, 5);
    loaded.ReattachConnectors(loaded.GetAt(2));
    EXPECT_EQ(connector->GetPoint2(), CPoint(110, 125));
    loaded.GetAt(0)->MoveBy(-10, 0);
    loaded.ReattachConnectors(loaded.GetAt(0));
    EXPECT_EQ(connector->GetPoint1(), CPoint(30, 20));
}

TEST(ConnectorFile, ElementsOutsideTheListAreDroppedAndFailedLoadsAreClean)
{
    // The connector refers to an element the drawing does not hold (one
    // the undo store keeps, say); after loading that end is free.
    auto outside = Make(kindRect, 500, 500, 510, 510);
    CSvgDocument drawing;
    auto* c = AddTo(drawing, MakeConnector(40, 20, 500, 500));
    auto* a = AddTo(drawing, Make(kindRect, 0, 0, 40, 40));
    c->SetStart(a, 5);
    c->SetEnd(outside.get(), 0);
    const Bytes bytes = drawing.ToBytes();

    CSvgDocument loaded;
    LoadDrawing(loaded, bytes);
    ASSERT_EQ(loaded.GetCount(), 2);
    CSvgConnector* connector = AsConnector(loaded.GetAt(0));
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->GetStart(), loaded.GetAt(1));
    EXPECT_EQ(connector->GetEnd(), nullptr);
    EXPECT_EQ(connector->GetEndIndex(), -1);
    EXPECT_EQ(connector->GetPoint2(), CPoint(500, 500));

    // Cut short anywhere, a load fails cleanly and keeps the old drawing.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_NE(Outcome([&] { LoadDrawing(loaded, part); }), "loaded") << n;
        ASSERT_EQ(loaded.GetCount(), 2) << n;
    }
}

TEST(ConnectorClone, SamePointsAndShapeButFreeEnds)
{
    auto a = Make(kindRect, 0, 0, 10, 10);
    auto c = MakeConnector(10, 5, 50, 55);
    static_cast<CSvgShapeLine*>(c->GetShape())->SetArrowMode(arrowAtEnd);
    c->SetStart(a.get(), 5);
    c->SetEnd(a.get(), 4);
    const auto copy = c->Clone();
    CSvgConnector* clone = AsConnector(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetRect(), c->GetRect());
    EXPECT_EQ(clone->GetSvg(1), c->GetSvg(1));
    EXPECT_EQ(clone->GetStart(), nullptr);
    EXPECT_EQ(clone->GetStartIndex(), -1);
    EXPECT_EQ(clone->GetEnd(), nullptr);
    EXPECT_EQ(clone->GetEndIndex(), -1);
    EXPECT_EQ(Deps(*a), std::vector<const CSvgElement*> { c.get() });
    // The source keeps its attachments and writes them as before.
    EXPECT_EQ(c->GetStart(), a.get());
    EXPECT_EQ(c->GetEndIndex(), 4);
}
