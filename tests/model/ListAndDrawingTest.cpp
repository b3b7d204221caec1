// The element list (searches, identity operations, stored form) and the
// drawing (z-order, hit queries with the selection, painting, extent and
// the SVG envelope, stored form).
#include "ModelTestSupport.h"

#include "model/SvgDocument.h"
#include "model/SvgElementRefs.h"
#include "model/SvgList.h"
#include "support/RecordingDC.h"
#include "support/RecordingChanges.h"
#include "shapes/SvgShapeRect.h"

#include <gtest/gtest.h>

#include <functional>

using namespace modeltest;

namespace {

// A list and the rectangles it holds.
class OwnedList {
public:
    // The list keeps ownership; the returned pointer is only good for as long as the list still
    // holds the element.
    CSvgElement* Add(int x1, int y1, int x2, int y2) { return list.Add(MakeElement(kindRect, x1, y1, x2, y2)); }
    CSvgList list;
};

// ---- Identity operations ----

TEST(ListIdentity, TheListOwnsItsElementsAndHandsThemBack)
{
    // Static because the destructor of a local struct cannot reach an automatic variable of the
    // function around it.
    static int deleted = 0;
    struct Counted : CSvgElement {
        ~Counted() override { ++deleted; }
    };
    // A static keeps its value when the test runs again in the same process, so the count starts
    // over here.
    deleted = 0;
    {
        CSvgList list;
        CSvgElement* a = list.Add(std::make_unique<Counted>());
        CSvgElement* b = list.Add(std::make_unique<Counted>());
        // Inserting at 0 moves the others up: c is at 0, a at 1 and b at 2.
        CSvgElement* c = list.InsertAt(0, std::make_unique<Counted>());
        // A null element is refused and leaves no empty entry, so the size below is 3 and not 4.
        EXPECT_EQ(list.Add(nullptr), nullptr);
        ASSERT_EQ(list.GetSize(), 3);
        EXPECT_EQ(list.IndexOf(c), 0);
        EXPECT_EQ(list.IndexOf(a), 1);
        EXPECT_EQ(list.IndexOf(b), 2);

        // Take gives the element up without deleting it. It lives on in this pointer until the
        // block ends, so the count stays 0 here.
        std::unique_ptr<CSvgElement> taken = list.Take(a);
        EXPECT_EQ(taken.get(), a);
        EXPECT_EQ(list.GetSize(), 2);
        EXPECT_EQ(list.IndexOf(a), -1);
        // Lives on the stack and was never in the list. Take must answer null for it, since an
        // owning pointer to it would delete an object that is not on the heap.
        Counted stranger;
        EXPECT_EQ(list.Take(&stranger), nullptr);
        EXPECT_EQ(list.TakeAt(0).get(), c); // deleted at once
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(list.GetAt(0), b);
        EXPECT_EQ(deleted, 1);
    }
    // b with the list, then the element taken and the stranger.
    EXPECT_EQ(deleted, 4);
}

TEST(ListIdentity, DeleteAllDeletesEveryElementAndEmptiesTheList)
{
    static int deleted = 0;
    struct Counted : CSvgElement {
        ~Counted() override { ++deleted; }
    };
    deleted = 0;
    CSvgList list;
    list.Add(std::make_unique<Counted>());
    list.Add(std::make_unique<Counted>());
    list.Add(std::make_unique<Counted>());
    // The elements must be gone as soon as this returns, not only when the list itself is
    // destroyed, so they are counted while the list still exists.
    list.DeleteAll();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(ListIdentity, TakeAllHandsEveryElementBackInOrder)
{
    OwnedList owned;
    CSvgElement* a = owned.Add(0, 0, 1, 1);
    CSvgElement* b = owned.Add(0, 0, 2, 2);
    // Ownership passes to the vector in list order, and the list is left empty, so its destructor
    // has nothing left to delete.
    std::vector<std::unique_ptr<CSvgElement>> all = owned.list.TakeAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].get(), a);
    EXPECT_EQ(all[1].get(), b);
    EXPECT_EQ(owned.list.GetSize(), 0);
}

// The selection's list refers to elements and may hold one twice.
TEST(ElementRefs, IndexOfAndRemoveTakeTheFirstOfDuplicates)
{
    OwnedList owned;
    CSvgElement* a = owned.Add(0, 0, 1, 1);
    CSvgElement* b = owned.Add(0, 0, 2, 2);
    CSvgElementRefs refs;
    refs.Add(a);
    refs.Add(b);
    refs.Add(a); // a twice: at 0 and 2
    EXPECT_EQ(refs.IndexOf(a), 0);
    EXPECT_EQ(refs.IndexOf(b), 1);
    // Removes only the entry at 0. The later a moves from 2 to 1 and stays, so the references now
    // read b, a.
    refs.Remove(a);
    ASSERT_EQ(refs.GetSize(), 2);
    EXPECT_EQ(refs.GetAt(0), b);
    EXPECT_EQ(refs.GetAt(1), a);
    EXPECT_EQ(refs.IndexOf(a), 1);

    CSvgElement stranger;
    EXPECT_EQ(refs.IndexOf(&stranger), -1);
    // Removing an element that is not there is allowed and changes nothing.
    refs.Remove(&stranger);
    EXPECT_EQ(refs.GetSize(), 2);
    refs.RemoveAll();
    EXPECT_EQ(refs.GetSize(), 0);
    EXPECT_EQ(owned.list.GetSize(), 2); // the elements are not the refs'
}

// ---- Searches ----

struct SearchCase {
    const char* name;
    // A pointer to the search under test, so one test body serves the searches for left, top,
    // width, height, right, bottom and centre alike.
    CSvgElement* (CSvgElementRefs::*find)(int&) const;
    std::vector<CRect> elements;
    int expectedIndex; // -1: none
    // Checked even when no element is found; the value is then the one the search starts from.
    int expectedValue;
};

class ListSearch : public testing::TestWithParam<SearchCase> { };

// The references are filled in the same order as made, so expectedIndex picks the element directly
// from that vector.
TEST_P(ListSearch, FirstElementBeatingAllBeforeAndTheStartValue)
{
    const SearchCase& c = GetParam();
    OwnedList owned;
    std::vector<CSvgElement*> made;
    CSvgElementRefs refs;
    for (const CRect& r : c.elements) {
        made.push_back(owned.Add(r.left, r.top, r.right, r.bottom));
        refs.Add(made.back());
    }
    // A value none of the cases expects, which shows that the search sets its own starting value
    // and does not compare with the caller's.
    int value = -12345;
    CSvgElement* found = (refs.*c.find)(value);
    EXPECT_EQ(found, c.expectedIndex < 0 ? nullptr : made[static_cast<std::size_t>(c.expectedIndex)]);
    EXPECT_EQ(value, c.expectedValue);
}

// An element has to beat the value so far; equalling it is not enough. So the first of two equal
// lefts wins, a left of 4096 does not beat the starting 4096, and widths of zero or a right edge
// of -5 do not beat the starting 0. Centres are integer halves: (3 + 6) / 2 gives 4, (-3 + 0) / 2
// gives -1 and not -2, and (21 + 5) / 2 = 13 beats (10 + 20) / 2 = 15.
INSTANTIATE_TEST_SUITE_P(
    Searches, ListSearch,
    testing::Values(
        SearchCase { "MinLeftTies", &CSvgElementRefs::FindMinLeft, { { 30, 0, 40, 5 }, { 10, 0, 40, 5 }, { 10, 0, 40, 5 } }, 1, 10 },
        SearchCase { "MinLeftReversed", &CSvgElementRefs::FindMinLeft, { { 40, 0, 30, 5 }, { 50, 0, 20, 5 } }, 1, 20 },
        SearchCase { "MinLeftBeyondCanvas", &CSvgElementRefs::FindMinLeft, { { 4096, 0, 5000, 5 } }, -1, 4096 },
        SearchCase { "MinTop", &CSvgElementRefs::FindMinTop, { { 0, 7, 1, 9 }, { 0, 9, 1, 3 }, { 0, 3, 1, 8 } }, 1, 3 },
        SearchCase { "MaxWidthEmpty", &CSvgElementRefs::FindMaxWidth, {}, -1, 0 },
        SearchCase { "MaxWidthAllZero", &CSvgElementRefs::FindMaxWidth, { { 5, 0, 5, 9 }, { 7, 1, 7, 2 } }, -1, 0 },
        SearchCase { "MaxWidth", &CSvgElementRefs::FindMaxWidth, { { 0, 0, 10, 1 }, { 0, 0, 30, 1 }, { 0, 0, 30, 1 } }, 1, 30 },
        SearchCase { "MaxHeight", &CSvgElementRefs::FindMaxHeight, { { 0, 20, 1, 0 }, { 0, 0, 1, 5 } }, 0, 20 },
        SearchCase { "MaxRight", &CSvgElementRefs::FindMaxRight, { { 0, 0, 10, 1 }, { 90, 0, 5, 1 } }, 1, 90 },
        SearchCase { "MaxBottom", &CSvgElementRefs::FindMaxBottom, { { 0, 60, 1, 0 }, { 0, 0, 1, 60 } }, 0, 60 },
        SearchCase { "MaxRightNegativeOnly", &CSvgElementRefs::FindMaxRight, { { -10, 0, -5, 1 } }, -1, 0 },
        SearchCase { "MinCentreX", &CSvgElementRefs::FindMinCentreX, { { 3, 0, 6, 1 } }, 0, 4 },
        SearchCase { "MinCentreXTruncatesTowardZero", &CSvgElementRefs::FindMinCentreX, { { 3, 0, 6, 1 }, { -3, 0, 0, 1 } }, 1, -1 },
        SearchCase { "MinCentreY", &CSvgElementRefs::FindMinCentreY, { { 0, 10, 1, 20 }, { 0, 21, 1, 5 } }, 1, 13 }),
    [](const testing::TestParamInfo<SearchCase>& c) { return std::string(c.param.name); });

// ---- Stored form ----

TEST(ListStored, EmptyListIsTwoZeroBytesAndAStencilIsTheListAlone)
{
    CSvgList list;
    // The two bytes are the element count, a 16-bit zero.
    EXPECT_EQ(HexDump(StoreFields(list)), "00 00");

    OwnedList owned;
    owned.Add(10, 20, 110, 70);
    owned.Add(0, 0, 5, 5);
    TempFile file(".dks");
    owned.list.WriteStencil(file.Path());
    const std::string written = ReadText(file.Path());
    // The file has to match the stored list byte for byte, with no header before it and nothing
    // after it.
    EXPECT_EQ(Bytes(written.begin(), written.end()), StoreFields(owned.list));

    OwnedList read;
    read.Add(1, 1, 2, 2); // replaced, not kept
    ASSERT_TRUE(read.list.LoadFromStencil(file.Path()));
    ASSERT_EQ(read.list.GetSize(), 2);
    EXPECT_EQ(read.list.GetAt(0)->GetPoint2(), CPoint(110, 70));
    // Storing the loaded list again compares everything that is stored, beyond the one corner
    // checked above.
    EXPECT_EQ(StoreFields(read.list), StoreFields(owned.list));
}

TEST(ListStored, MissingStencilFileIsFalse)
{
    CSvgList list;
    EXPECT_FALSE(list.LoadFromStencil("/nonexistent-folder/none.dks"));
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(ListStored, NullEntriesAreDroppedAndOtherClassesRejected)
{
    // Count 2: a null tag, then an element.
    OwnedList owned;
    owned.Add(1, 2, 3, 4);
    // The count of 2 in two bytes, followed by a null object tag in two more.
    Bytes withNull = ByteBuilder().Hex("02 00 00 00").Get();
    const Bytes single = StoreFields(owned.list);
    // Skips the two count bytes of the single list, so its one element becomes the second entry
    // after the null.
    withNull.insert(withNull.end(), single.begin() + 2, single.end());
    CSvgList list;
    EXPECT_EQ(LoadFields(list, withNull), 0u);
    // One element although the stored count says two: the null entry is read and then left out.
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->GetPoint2(), CPoint(3, 4));
    // Empties the list, so that the size checked after the rejected load can only come from that
    // load.
    list.DeleteAll();

    // A list of one entry whose class is a pen. It has to be rejected by class, and nothing may be
    // left in the list.
    const Bytes pen = ByteBuilder().Hex("01 00").ClassRecord("kvPen").Hex("00 00 00 00").Get();
    EXPECT_EQ(LoadFieldsError(list, pen), CArchiveException::badClass);
    EXPECT_EQ(list.GetSize(), 0);
}

// ---- Drawing: list operations ----

class DrawingTest : public testing::Test {
protected:
    // Hands a new element to the drawing and returns a borrowed pointer, which the tests use to
    // recognise it later.
    CSvgElement* Add(int kind, int x1, int y1, int x2, int y2)
    {
        return drawing.Add(MakeElement(kind, x1, y1, x2, y2));
    }
    // The elements from bottom to top: the first is painted first and the last lies on top.
    std::vector<CSvgElement*> Order() const
    {
        std::vector<CSvgElement*> order;
        for (const auto& element : drawing.GetList().Items())
            order.push_back(element.get());
        return order;
    }

    CSvgDocument drawing;
    // Takes no part until a test passes it to SetSelection; before that the drawing works without
    // a selection.
    FakeSelection selection;
};

TEST_F(DrawingTest, AddRefusesNull)
{
    EXPECT_FALSE(drawing.Add(nullptr));
    EXPECT_EQ(drawing.GetCount(), 0);
    // The background a new drawing has. The stored form below holds the same colour as FF FF F0
    // 00, lowest byte first.
    EXPECT_EQ(drawing.GetBackgroundColor(), 0x00F0FFFFu);
}

TEST_F(DrawingTest, FrontAndBackMoveAnElementAndIgnoreStrangers)
{
    CSvgElement* a = Add(kindRect, 0, 0, 1, 1);
    CSvgElement* b = Add(kindRect, 0, 0, 2, 2);
    CSvgElement* c = Add(kindRect, 0, 0, 3, 3);
    // The front is the end of the list: a leaves position 0 and goes behind c, giving b, c, a.
    drawing.BringElementToFront(a);
    EXPECT_EQ(Order(), (std::vector<CSvgElement*> { b, c, a }));
    // The back is position 0, so c goes before b and the other two keep their order.
    drawing.SendElementToBack(c);
    EXPECT_EQ(Order(), (std::vector<CSvgElement*> { c, b, a }));
    drawing.BringElementToFront(a); // already on top
    EXPECT_EQ(Order(), (std::vector<CSvgElement*> { c, b, a }));

    CSvgElement stranger;
    // Elements that are not in the drawing must neither be added by these calls nor disturb the
    // order.
    drawing.BringElementToFront(&stranger);
    drawing.SendElementToBack(&stranger);
    EXPECT_EQ(drawing.Remove(&stranger), nullptr);
    EXPECT_EQ(Order(), (std::vector<CSvgElement*> { c, b, a }));

    std::unique_ptr<CSvgElement> removed = drawing.Remove(b);
    EXPECT_EQ(removed.get(), b);
    EXPECT_EQ(drawing.IndexOf(b), -1);
    // Removing gave b to the test, and inserting gives it back. Position 1 is between c and a,
    // where it was before.
    EXPECT_EQ(drawing.InsertAt(1, std::move(removed)), b);
    EXPECT_EQ(drawing.IndexOf(b), 1);
}

TEST_F(DrawingTest, ListChangesReportTheElementsAreaAndANewDrawingReportsEverything)
{
    RecordingChanges changes;
    drawing.SetChangeSink(&changes);
    CSvgElement* a = Add(kindRect, 10, 10, 50, 50);
    CSvgElement* b = Add(kindRect, 100, 100, 150, 150);
    ASSERT_EQ(changes.areas.size(), 2u);
    EXPECT_EQ(changes.areas[0], a->GetPaintBounds());
    EXPECT_EQ(changes.areas[1], b->GetPaintBounds());

    // Each move in the list reports the element moved; one already on top
    // changes nothing.
    changes.Clear();
    // b was added last and is already on top, so there is nothing to repaint.
    drawing.BringElementToFront(b);
    EXPECT_TRUE(changes.areas.empty());
    drawing.BringElementToFront(a);
    drawing.SendElementToBack(a);
    // Two reports for b, one for leaving the list and one for coming back. With one for each of
    // the two moves of a this makes the four areas expected below.
    drawing.InsertAt(0, drawing.Remove(b));
    EXPECT_EQ(changes.areas, (std::vector<CRect> { a->GetPaintBounds(), a->GetPaintBounds(), b->GetPaintBounds(),
                                                   b->GetPaintBounds() }));
    CSvgElement stranger;
    drawing.Remove(&stranger);
    EXPECT_EQ(changes.areas.size(), 4u) << "an element not in the list reports nothing";

    EXPECT_EQ(changes.all, 0);
    drawing.SetBackgroundColor(RGB(1, 2, 3));
    // The same colour a second time must not count as a change, which is why the total stays at 1.
    drawing.SetBackgroundColor(RGB(1, 2, 3));
    EXPECT_EQ(changes.all, 1) << "only a new colour";
    const std::vector<std::uint8_t> bytes = drawing.ToBytes();
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(file, CArchive::load);
    // Reading the drawing's own bytes back still counts as a change of everything, although the
    // content is the same.
    drawing.Load(ar);
    EXPECT_EQ(changes.all, 2) << "a drawing read in place";
    drawing.DeleteAll();
    EXPECT_EQ(changes.all, 3);
    // The sink is a local of this test, while the drawing belongs to the fixture and outlives it.
    // Without detaching, the drawing would keep a pointer to a destroyed object.
    drawing.SetChangeSink(nullptr);
}

// Passing over the first selected element lets a click reach what lies beneath it. (60,60) is
// inside both rectangles, so with upper selected the answer is lower; (120,120) is inside upper
// alone, so nothing is left to find.
TEST_F(DrawingTest, ElementAtSkipsTheSelectionsFirstElement)
{
    CSvgElement* lower = Add(kindRect, 0, 0, 100, 100);
    CSvgElement* upper = Add(kindRect, 50, 50, 150, 150);
    EXPECT_EQ(drawing.ElementAt(60, 60), upper) << "without a selection the top one";
    drawing.SetSelection(&selection);
    selection.items = { upper };
    EXPECT_EQ(drawing.ElementAt(60, 60), lower);
    EXPECT_EQ(drawing.ElementAt(120, 120), nullptr);
    EXPECT_EQ(drawing.ElementAt(100, 100), nullptr) << "right and bottom edges are outside";
    // With two selected, lower is the first and is passed over, while upper counts as an ordinary
    // hit although it is selected too.
    selection.items = { lower, upper };
    EXPECT_EQ(drawing.ElementAt(60, 60), upper) << "only the first selected element is skipped";
}

TEST_F(DrawingTest, SelectAtKeepsAHitSelectionOtherwiseSelectsTheTopmostHit)
{
    CSvgElement* lower = Add(kindRect, 0, 0, 100, 100);
    CSvgElement* upper = Add(kindRect, 50, 50, 150, 150);
    drawing.SetSelection(&selection);

    selection.items = { lower };
    // (10,10) lies inside lower, which is selected already, so a selection of several elements
    // would not be lost by clicking one of them.
    EXPECT_TRUE(drawing.SelectAt(10, 10));
    EXPECT_TRUE(selection.calls.empty()) << "the selection is kept as it is";

    // (120,120) misses the selected lower, so the old selection is cleared before the topmost hit,
    // upper, is added.
    EXPECT_TRUE(drawing.SelectAt(120, 120));
    EXPECT_EQ(selection.calls, (std::vector<std::string> { "RemoveAll", "Add" }));
    EXPECT_EQ(selection.items, (std::vector<CSvgElement*> { upper }));

    selection.calls.clear();
    // A click on empty ground still clears the selection; only the return value says that nothing
    // was hit.
    EXPECT_FALSE(drawing.SelectAt(500, 500));
    EXPECT_EQ(selection.calls, (std::vector<std::string> { "RemoveAll" }));
    EXPECT_TRUE(selection.items.empty());
}

TEST_F(DrawingTest, SelectInRectNormalisesAndSelectsWhatLiesWhollyInsideInListOrder)
{
    CSvgElement* a = Add(kindRect, 10, 10, 20, 20);
    Add(kindRect, 10, 10, 200, 20);                 // sticks out on the right
    CSvgElement* c = Add(kindRect, 99, 99, 50, 50); // reversed, right/bottom 99
    Add(kindRect, 50, 50, 100, 60);                 // right edge on the band's edge
    drawing.SetSelection(&selection);
    // Already selected before the call. RemoveAll has to come first, or a would end up in the
    // selection twice.
    selection.items = { a };
    // The corners come in reversed and are sorted to 0,0 and 100,100. The element ending at 99 is
    // wholly inside, the one whose right edge is 100 is not, so two of the four are selected.
    EXPECT_EQ(drawing.SelectInRect(CRect(100, 100, 0, 0)), 2);
    EXPECT_EQ(selection.calls, (std::vector<std::string> { "RemoveAll", "Add", "Add" }));
    EXPECT_EQ(selection.items, (std::vector<CSvgElement*> { a, c }));
}

TEST_F(DrawingTest, DrawPaintsBottomFirstThenTheHandles)
{
    Add(kindRect, 0, 0, 10, 10);
    Add(kindEllipse, 5, 5, 20, 20);
    drawing.SetSelection(&selection);
    CRecordingDC dc;
    drawing.Draw(&dc);
    const std::size_t rect = dc.FindCall("RoundRect(0,0,10,10,0,0)");
    const std::size_t ellipse = dc.FindCall("Ellipse(5,5,20,20)");
    ASSERT_NE(rect, CRecordingDC::npos);
    ASSERT_NE(ellipse, CRecordingDC::npos);
    // Positions in the recorded calls stand for time: the element added first must be painted
    // first, so that later ones cover it.
    EXPECT_LT(rect, ellipse);
    EXPECT_EQ(dc.CountCalls("SelectPen("), 4u);
    EXPECT_EQ(selection.calls, (std::vector<std::string> { "DrawHandles" }));
}

// ---- Drawing: extent and SVG ----

const char* const kDoctype = "\r\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" "
                             "\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\r\n";

// The expected opening of an export. Width and height appear twice, as the picture's size and as
// the viewBox from 0,0, so the drawing's units are not scaled.
std::string Header(int w, int h)
{
    return std::string(kDoctype) +
           "<svg xmlns='http://www.w3.org/2000/svg' xmlns:svg='http://www.w3.org/2000/svg' "
           "xmlns:xlink='http://www.w3.org/1999/xlink' width='" +
           std::to_string(w) + "' height='" + std::to_string(h) + "' viewBox='0 0 " + std::to_string(w) + " " +
           std::to_string(h) + "'>";
}

struct ExtentCase {
    const char* name;
    std::vector<CRect> elements;
    // The width and height expected in the SVG header and from GetExtent, which have to agree.
    CSize extent;
};

class DrawingExtent : public testing::TestWithParam<ExtentCase> { };

// The extent is the largest right edge plus the smallest left, so that the space on the far side
// equals that on the near side; the same goes for bottom and top. 20 to 120 across gives 120 + 20
// = 140, and 30 to 80 down gives 80 + 30 = 110.
TEST_P(DrawingExtent, ReachesTheFarEdgesPlusTheNearMargins)
{
    CSvgDocument drawing;
    for (const CRect& r : GetParam().elements)
        drawing.Add(MakeElement(kindRect, r.left, r.top, r.right, r.bottom));
    const CSize extent = GetParam().extent;
    EXPECT_EQ(drawing.GetSvgHeader(), Header(extent.cx, extent.cy));
    EXPECT_EQ(drawing.GetExtent(), extent);
}

// Margins are at least 10: a left of 5 gives 50 + 10 = 60, and a left of -20 counts as 0 and is
// then raised, giving 100 + 10 = 110. The near and far edges may belong to different elements: the
// smallest left of 40 and the largest right of 300 give 340, the smallest top of 200 and the
// largest bottom of 500 give 700. Without elements the extent is 4096 both ways.
INSTANTIATE_TEST_SUITE_P(
    Extents, DrawingExtent,
    testing::Values(ExtentCase { "Margins20And30", { { 20, 30, 120, 80 } }, { 140, 110 } },
                    ExtentCase { "MarginsRaisedTo10", { { 5, 5, 50, 50 } }, { 60, 60 } },
                    ExtentCase { "NegativeLeftCountsAsZero", { { -20, 40, 100, 90 } }, { 110, 130 } },
                    ExtentCase { "ReversedCorners", { { 120, 80, 20, 30 } }, { 140, 110 } },
                    ExtentCase { "SeveralElements", { { 100, 200, 300, 250 }, { 40, 300, 60, 500 } }, { 340, 700 } },
                    ExtentCase { "Empty", {}, { 4096, 4096 } },
                    // Coordinates only a damaged file holds: the margin does
                    // not wrap the extent round to a negative size.
                    ExtentCase { "FarEdgesStayInRange", { { 100, 200, 0x7FFFFFFF, 0x7FFFFFFF - 5 } },
                                 { 0x7FFFFFFF, 0x7FFFFFFF } }),
    [](const testing::TestParamInfo<ExtentCase>& c) { return std::string(c.param.name); });

// Nothing but a line break stands between the header and the closing tag.
TEST(DrawingSvg, EmptyDrawingIsTheHeaderAndTheClosingTag)
{
    CSvgDocument drawing;
    EXPECT_EQ(drawing.GetSvg(), Header(4096, 4096) + "\r\n</svg>");
}

TEST(DrawingSvg, EachExportsHeaderHasItsOwnExtentWhateverTheLastOnesLength)
{
    // The numbers of one export's header may have more or fewer digits than
    // the last one's; none may leave a gap or overwrite the elements.
    const ExtentCase steps[] = {
        { "three digits", { { 20, 30, 120, 80 } }, { 140, 110 } },
        { "two digits", { { 1, 1, 5, 5 } }, { 15, 15 } },
        { "ten digits", { { 100, 200, 0x7FFFFFFF, 0x7FFFFFFF - 5 } }, { 0x7FFFFFFF, 0x7FFFFFFF } },
        { "four and three digits", { { 20, 30, 1200, 800 }, { 0, 0, 10, 10 } }, { 1210, 810 } },
        { "empty", {}, { 4096, 4096 } },
    };
    // One drawing serves all the steps, because what matters is what an earlier export leaves
    // behind for the next one.
    CSvgDocument drawing;
    for (const ExtentCase& step : steps) {
        drawing.DeleteAll();
        for (const CRect& r : step.elements)
            drawing.Add(MakeElement(kindRect, r.left, r.top, r.right, r.bottom));
        std::string elements;
        // The elements' text without header or closing tag, so the expected export can be put
        // together from its parts.
        drawing.AppendSvgElements(elements);
        const std::string svg = drawing.GetSvg();
        EXPECT_EQ(svg, Header(step.extent.cx, step.extent.cy) + elements + "\r\n</svg>") << step.name;
        EXPECT_EQ(drawing.GetExtent(), step.extent) << step.name;
        // Exporting twice without a change must give the same text, whether or not the previous
        // header had the same length.
        EXPECT_EQ(drawing.GetSvg(), svg) << step.name << ", again: the header's room fits at once";
    }
}

TEST(DrawingSvg, ElementsFollowInListOrderBottomFirst)
{
    CSvgDocument drawing;
    drawing.Add(MakeElement(kindRect, 20, 30, 120, 80));
    drawing.Add(MakeElement(kindEllipse, 0, 0, 11, 7));
    // The ellipse starts at 0, so both margins are raised to 10: the header gets 120 + 10 = 130
    // and 80 + 10 = 90.
    EXPECT_EQ(drawing.GetSvg(),
              Header(130, 90) +
                  "\r\n\t<g>\r\n\t\t<rect x='20' y='30' width='99' height='49' stroke='#000000' stroke-width='1'  "
                  "fill='#FFFFFF'/>\r\n\t</g>"
                  "\r\n\t<g>\r\n\t\t<ellipse cx='5' cy='3' rx='5' ry='3' stroke='#000000' stroke-width='1'  "
                  "fill='#FFFFFF'/>\r\n\t</g>"
                  "\r\n</svg>");
    // Moving the ellipse to position 0 must also put it first in the text, since SVG paints later
    // elements over earlier ones.
    drawing.SendElementToBack(drawing.GetAt(1));
    const std::string svg = drawing.GetSvg();
    EXPECT_LT(svg.find("<ellipse"), svg.find("<rect"));
}

// ---- Drawing: stored form ----

TEST(DrawingStored, EmptyDrawingIsTwentyFourBytes)
{
    CSvgDocument drawing;
    // 18 bytes of class record (2 for the tag, 2 for the schema, 2 for the name's length and 12
    // for the name), 2 for the empty list and 4 for the colour make the 24 bytes.
    const Bytes expected = ByteBuilder().ClassRecord("CSvgDocument").Hex("00 00 FF FF F0 00");
    ASSERT_EQ(expected.size(), 24u);
    EXPECT_EQ(HexDump(drawing.ToBytes()), HexDump(expected));
    drawing.SetBackgroundColor(0x00123456);
    EXPECT_EQ(HexDump(drawing.ToBytes()), HexDump(ByteBuilder().ClassRecord("CSvgDocument").Hex("00 00 56 34 12 00")));
}

TEST(DrawingStored, SchemaZeroRecordEndsAfterTheList)
{
    // Schema 0 has no colour after the list. Reading one anyway would run past the end of these
    // bytes, so the default background has to stand in.
    const Bytes bytes = ByteBuilder().ClassRecord("CSvgDocument", 0).Hex("00 00");
    CSvgDocument drawing;
    EXPECT_EQ(LoadFields(drawing, bytes), 0u);
    EXPECT_EQ(drawing.GetCount(), 0);
    EXPECT_EQ(drawing.GetBackgroundColor(), CSvgDocument::kDefaultBackground);
}

TEST(DrawingStored, ColourIsReadForSchemaFour)
{
    // The colour is stored lowest byte first, so 01 02 03 00 is read as 0x00030201.
    const Bytes bytes = ByteBuilder().ClassRecord("CSvgDocument").Hex("00 00 01 02 03 00");
    CSvgDocument drawing;
    EXPECT_EQ(LoadFields(drawing, bytes), 0u);
    EXPECT_EQ(drawing.GetBackgroundColor(), 0x00030201u);
}

TEST(DrawingStored, SecondElementOfAClassIsWrittenWithTags)
{
    CSvgDocument drawing;
    drawing.Add(MakeElement(kindEllipse, 10, 20, 110, 70));
    drawing.Add(MakeElement(kindEllipse, 1, 2, 3, 4));
    const Bytes bytes = drawing.ToBytes();
    // The document's record and the count take 20 bytes, the first ellipse with its class names
    // 144, the second with tags alone 89, and the colour 4, which makes 257.
    ASSERT_EQ(bytes.size(), 257u);
    // The second element starts after 20 + 144 = 164 bytes and ends before the 4 bytes of the
    // colour.
    const Bytes second(bytes.begin() + 164, bytes.end() - 4);
    // Classes and objects share one numbering: document class 1, element class 2, first element 3,
    // shape class 4, first shape 5, pen class 6, brush class 7. A class seen before is written as
    // its number with the top bit set, lowest byte first, so the element class becomes 02 80. The
    // shape class appears twice, once as the object's tag and once as the reference stored in the
    // shape.
    const Bytes expected = ByteBuilder()
                               .Hex("02 80 00 00 00").I32(1).I32(2).I32(3).I32(4)
                               .Hex("04 80 04 80").F64(0.0).F64(1.0).F64(0.0).F64(1.0)
                               .Hex("00 00 00 00 06 80").I32(1).I32(0)
                               .Hex("FF FF FF 00 07 80").I32(0).I32(1)
                               .Hex("00 00 00 00");
    EXPECT_EQ(HexDump(second), HexDump(expected));
}

TEST(DrawingStored, AFailedLoadLeavesTheDrawingAsItWas)
{
    CSvgDocument source;
    source.Add(MakeElement(kindRect, 1, 2, 3, 4));
    source.Add(MakeElement(kindRect, 5, 6, 7, 8));
    const Bytes full = source.ToBytes();

    CSvgDocument drawing;
    drawing.Add(MakeElement(kindEllipse, 0, 0, 9, 9));
    drawing.SetBackgroundColor(7);
    // Ten bytes fewer removes the 4 of the colour and the last 6 of the second element. The first
    // element can still be read in full, so loading straight into the drawing would leave a partly
    // replaced list.
    const Bytes cut(full.begin(), full.end() - 10);
    EXPECT_EQ(LoadFieldsError(drawing, cut), CArchiveException::endOfFile);
    // The ellipse and the colour set before the load are both still there, so neither the list nor
    // the background may be changed before the whole record has been read.
    ASSERT_EQ(drawing.GetCount(), 1);
    EXPECT_EQ(drawing.GetAt(0)->GetPoint2(), CPoint(9, 9));
    EXPECT_EQ(drawing.GetBackgroundColor(), 7u);
}

} // namespace
