// The selection: its bounds, handles, cursor and hit test, dragging one or
// several elements, keyboard steps, re-attaching only the connectors of the
// moved elements, the text queries and the clipboard stream.
#include "editing/SvgSelectionList.h"
#include "editing/support/LinkedDrawing.h"
#include "model/ShapeTracker.h"
#include "model/SvgDocument.h"
#include "model/SvgList.h"
#include "platform/Archive.h"
#include "support/RecordingDC.h"
#include "platform/Stream.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapeText.h"
#include "support/RecordingChanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Drawing = edittest::LinkedDrawing;

// An element that counts how often a move pass reaches it.
class CountingElement : public CSvgElement {
public:
    // Reports the plain element class, so code that asks for the runtime class treats this element
    // like an ordinary shape.
    const CRuntimeClass* GetRuntimeClass() const override { return RUNTIME_CLASS(CSvgElement); }
    bool Accept(CSvgElementVisitor& visitor) override
    {
        // Counted before forwarding, so the visitor still does its normal work and the count rises
        // even when the base call returns false.
        ++visits;
        return CSvgElement::Accept(visitor);
    }
    // Counts without calling the base, since the element has no ends to re-attach here and the
    // test needs just the fact of the call.
    void Reattach(CSvgElement*) override { ++visits; }
    int visits { 0 };
};

} // namespace

// ---- Bounds ----

TEST(SelectionBounds, AddExtendsRemoveKeepsRecomputeShrinks)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 50, 80, 10, 20); // stored reversed
    CSvgElement* b = d.Add(kindRect, 100, 30, 140, 200);
    CSvgSelectionList& s = d.selection;

    // A null element is refused and leaves the list empty with a zero rectangle, so the first real
    // element does not get united with the origin.
    EXPECT_FALSE(s.AddElement(nullptr));
    EXPECT_EQ(s.GetFirst(), nullptr);
    EXPECT_EQ(s.GetBounds(), CRect());
    EXPECT_TRUE(s.AddElement(a));
    EXPECT_EQ(s.GetBounds(), CRect(10, 20, 50, 80));
    EXPECT_TRUE(s.AddElement(b));
    // The union of both: left min(10, 100), top min(20, 30), right max(50, 140), bottom max(80,
    // 200). The reversed corners of a were put in order first.
    EXPECT_EQ(s.GetBounds(), CRect(10, 20, 140, 200));
    EXPECT_EQ(s.GetFirst(), a);
    EXPECT_EQ(s.IndexOf(b), 1);

    s.Remove(a);
    EXPECT_EQ(s.GetCount(), 1);
    EXPECT_EQ(s.GetBounds(), CRect(10, 20, 140, 200)) << "not shrunk until recomputed";
    // Recomputing both returns the new bounds and stores them, which the next line checks.
    // Removing an element leaves the old frame in place until then.
    EXPECT_EQ(s.RecomputeBounds(), CRect(100, 30, 140, 200));
    EXPECT_EQ(s.GetBounds(), CRect(100, 30, 140, 200));

    // After the list was emptied quietly, the next element starts afresh.
    s.RemoveAllQuiet();
    EXPECT_EQ(s.GetCount(), 0);
    // The bounds left from before were (100, 30, 140, 200). Uniting with them would give (10, 20,
    // 140, 200), so the first element of an empty list has to replace them.
    s.AddElement(a);
    EXPECT_EQ(s.GetBounds(), CRect(10, 20, 50, 80));

    // Every change of what is selected is reported; nothing of the drawing
    // changes.
    RecordingChanges changes;
    s.SetChangeSink(&changes);
    s.Clear();
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_EQ(s.GetBounds(), CRect());
    EXPECT_EQ(s.RecomputeBounds(), CRect());
    s.AddElement(b);
    s.Remove(b);
    // One report each for the Clear, the AddElement and the Remove above. RecomputeBounds reports
    // nothing, although it may change the stored rectangle.
    EXPECT_EQ(changes.selection, 3);
    EXPECT_TRUE(changes.areas.empty());
}

TEST(SelectionBounds, OneElementUsesItsTrackerSeveralTheFrame)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 80);
    CSvgElement* b = d.Add(kindEllipse, 100, 30, 140, 90);
    CSvgSelectionList& s = d.selection;

    // An empty selection answers the queries without a tracker: no hit, no cursor, empty handle
    // bounds and no drawing calls.
    EXPECT_FALSE(s.HitTest(20, 30));
    EXPECT_EQ(s.GetCursor(12, 22), std::nullopt);
    EXPECT_TRUE(s.GetHandlesBounds().IsRectEmpty());
    CRecordingDC dc;
    s.DrawHandles(&dc);
    EXPECT_TRUE(dc.Calls().empty());

    s.AddElement(a);
    EXPECT_TRUE(s.HitTest(20, 30));
    EXPECT_FALSE(s.HitTest(70, 30));
    EXPECT_EQ(s.GetHandlesBounds(), CRect(7, 17, 53, 83)) << "the tracker area, 2 larger";
    s.DrawHandles(&dc);
    // Both sides, 40 and 60, are long enough for middle handles, so four corners and four middles
    // are drawn.
    EXPECT_EQ(dc.CountCalls("Rectangle("), 8u);
    EXPECT_EQ(s.GetCursor(12, 22), CursorShape::sizeNWSE) << "the top-left handle";

    s.AddElement(b);
    EXPECT_TRUE(s.HitTest(70, 30)) << "between the elements, inside the frame";
    // The frame is hit one unit outside the united rectangle (10, 20, 140, 90), so (9, 19) counts.
    // Its right edge at 141 is exclusive, which is why the next point misses.
    EXPECT_TRUE(s.HitTest(9, 19));
    EXPECT_FALSE(s.HitTest(141, 81));
    EXPECT_EQ(s.GetHandlesBounds(), CRect(7, 17, 143, 93));
    EXPECT_EQ(s.GetCursor(12, 22), CursorShape::sizeAll) << "the frame has no handles";
    // The eight rectangles of the single selection are still recorded and would add to the count
    // below.
    dc.Clear();
    s.DrawHandles(&dc);
    EXPECT_EQ(dc.CountCalls("Rectangle("), 17u) << "eight handles each, then the frame";
    // The frame's pen is looked up relative to its rectangle because the handles select pens of
    // their own earlier in the same recording.
    EXPECT_EQ(dc.Calls()[dc.FindCall("Rectangle(10,20,140,90)") - 2], "SelectPen(2,1,#C00000)");
}

// ---- Dragging ----

TEST(SelectionTrack, ASingleElementComesToTheFrontEvenWhenNotMoved)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 110, 70);
    CSvgElement* b = d.Add(kindRect, 50, 40, 150, 90);
    d.selection.AddElement(a);
    RecordingChanges changes;
    d.doc.SetChangeSink(&changes);
    // The press lies inside both rectangles, but the drag belongs to the selected one. Raising it
    // happens here, before a move arrives, so the order has changed even if the drag comes to
    // nothing.
    std::unique_ptr<CSelectionDrag> drag = d.selection.BeginTrack(60, 45, 0);
    ASSERT_TRUE(drag);
    EXPECT_EQ(d.doc.IndexOf(a), 1);
    EXPECT_EQ(d.doc.IndexOf(b), 0);
    ASSERT_EQ(changes.areas.size(), 1u) << "its area is repainted on top";
    EXPECT_EQ(changes.areas[0], a->GetPaintBounds());
    // A move to the press point is an offset of zero. Finish then answers false and reports no
    // further area beyond the one from the raising.
    drag->MoveTo({ 60, 45 });
    EXPECT_FALSE(drag->Finish());
    EXPECT_EQ(a->GetRect(), CRect(10, 20, 110, 70));
    EXPECT_EQ(changes.areas.size(), 1u);
    // The recorder is declared after the drawing and is destroyed before it, so the document must
    // let go of the pointer first.
    d.doc.SetChangeSink(nullptr);
}

TEST(SelectionTrack, ADraggedElementCarriesItsConnectors)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 100, 100, 200, 160);
    auto* c = d.Add<CSvgConnector>(kindConnector, 0, 0, 200, 130);
    c->SetEnd(a, 5);
    d.selection.AddElement(a);
    RecordingChanges changes;
    d.doc.SetChangeSink(&changes);
    // With a snap of 20 the edges are rounded after the offset is added. A move of 10 gives left
    // 110, rounded to 120, and right 210, rounded to 220. A move of 15 gives 115 and 215, which
    // round to the same places, so both moves below show one result.
    std::unique_ptr<CSelectionDrag> drag = d.selection.BeginTrack(150, 130, 20);
    ASSERT_TRUE(drag);
    drag->MoveTo({ 160, 140 });
    // The feedback is the element's outline where it would go.
    EXPECT_EQ(drag->GetFeedbackBounds(), a->GetShape()->GetPaintBounds(120, 120, 220, 180));
    drag->MoveTo({ 165, 145 });
    EXPECT_TRUE(drag->Finish());
    EXPECT_EQ(a->GetRect(), CRect(120, 120, 220, 180));
    // The old and the new place of the element and of its connector.
    EXPECT_TRUE(changes.Covers(CRect(100, 100, 200, 160)));
    EXPECT_TRUE(changes.Covers(CRect(120, 120, 220, 180)));
    // The points are the free end, the attached end before and after the move, and the middle of
    // the old line.
    EXPECT_TRUE(changes.CoversPoints({ { 0, 0 }, { 200, 130 }, { 220, 150 }, { 100, 65 } })) << "the connector, along it";
    d.doc.SetChangeSink(nullptr);
    // The end sits on point 5, the middle of the right side: x 220, y halfway between 120 and 180.
    // The free start is left alone.
    EXPECT_EQ(c->GetPoint2(), CPoint(220, 150));
    EXPECT_EQ(c->GetPoint1(), CPoint(0, 0));
}

TEST(SelectionTrack, SeveralElementsMoveByTheFrame)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 60);
    CSvgElement* b = d.Add(kindEllipse, 100, 30, 140, 90);
    CSvgElement* other = d.Add(kindRect, 300, 300, 340, 340);
    auto* c = d.Add<CSvgConnector>(kindConnector, 50, 40, 340, 320);
    c->SetStart(a, 5);
    c->SetEnd(other, 4);
    d.selection.AddElement(a);
    d.selection.AddElement(b);
    // Pressed between the two, inside the frame, moved by (+13, +4).
    std::unique_ptr<CSelectionDrag> drag = d.selection.BeginTrack(70, 45, 0);
    ASSERT_TRUE(drag);
    drag->MoveTo({ 80, 45 });
    drag->MoveTo({ 83, 49 });
    EXPECT_TRUE(drag->Finish());
    // Offsets count from the press point, (83, 49) less (70, 45), so the step in between at (80,
    // 45) does not add up with the last one.
    EXPECT_EQ(a->GetRect(), CRect(23, 24, 63, 64));
    EXPECT_EQ(b->GetRect(), CRect(113, 34, 153, 94));
    EXPECT_EQ(other->GetRect(), CRect(300, 300, 340, 340));
    EXPECT_EQ(c->GetPoint1(), CPoint(63, 44)) << "the attached end follows";
    // The element at this end did not move, so the stored point is kept as it was. Re-attaching it
    // would have put it on point 4, the left middle at (300, 320).
    EXPECT_EQ(c->GetPoint2(), CPoint(340, 320));
    EXPECT_EQ(d.selection.GetBounds(), CRect(23, 24, 153, 94));
    // Raising is for a selection of one. Bringing several elements forward would change their
    // order relative to the rest of the drawing.
    EXPECT_EQ(d.doc.IndexOf(a), 0) << "a multiple selection keeps its order";

    // Cancelled: nothing moves.
    drag = d.selection.BeginTrack(70, 45, 0);
    drag->MoveTo({ 200, 200 });
    drag->Cancel();
    EXPECT_EQ(a->GetRect(), CRect(23, 24, 63, 64));
}

// ---- Keyboard steps ----

TEST(SelectionKeyboard, MoveAndResizeEveryElementAndTheFrame)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 60);
    CSvgElement* b = d.Add(kindRect, 100, 30, 140, 90);
    auto* c = d.Add<CSvgConnector>(kindConnector, 0, 200, 140, 60);
    c->SetEnd(b, 2);
    d.selection.AddElement(a);
    d.selection.AddElement(b);
    RecordingChanges changes;
    // One recorder listens in two places: the document reports the areas to repaint, the selection
    // reports its own changes.
    d.doc.SetChangeSink(&changes);
    d.selection.SetChangeSink(&changes);

    EXPECT_TRUE(d.selection.MoveBy(5, -3, true));
    EXPECT_EQ(a->GetRect(), CRect(15, 17, 55, 57));
    EXPECT_EQ(b->GetRect(), CRect(105, 27, 145, 87));
    EXPECT_EQ(d.selection.GetBounds(), CRect(15, 17, 145, 87));
    // The end was stored at (140, 60), away from the corner it is attached to. A plain shift would
    // give (145, 57), but the move re-attaches it to the moved corner at (145, 87).
    EXPECT_EQ(c->GetPoint2(), CPoint(145, 87));
    // Where each element and the connector were and are now, and the
    // handles.
    for (const CRect& r : { CRect(10, 20, 50, 60), CRect(15, 17, 55, 57), CRect(100, 30, 140, 90), CRect(105, 27, 145, 87) })
        EXPECT_TRUE(changes.Covers(r)) << r.left << "," << r.top;
    // A long line reports a chain of areas along it.
    EXPECT_TRUE(changes.CoversPoints({ { 0, 200 }, { 140, 90 }, { 70, 145 }, { 145, 87 }, { 72, 143 } }));
    EXPECT_GE(changes.selection, 1);

    // Resizing moves the right and bottom edges and leaves the top left corner in place: a grows
    // from 40 x 40 to 50 x 60.
    EXPECT_TRUE(d.selection.ResizeBy(10, 20, true));
    EXPECT_EQ(a->GetRect(), CRect(15, 17, 65, 77));
    EXPECT_EQ(b->GetRect(), CRect(105, 27, 155, 107));
    EXPECT_EQ(d.selection.GetBounds(), CRect(15, 17, 155, 107));
    EXPECT_EQ(c->GetPoint2(), CPoint(155, 107));

    // Without moveFrame, the frame stays where it was.
    d.selection.MoveBy(1, 1, false);
    // The frame no longer matches the elements after such a move, so a caller that passes false
    // has to bring the bounds up to date itself.
    EXPECT_EQ(d.selection.GetBounds(), CRect(15, 17, 155, 107));
    EXPECT_EQ(a->GetRect(), CRect(16, 18, 66, 78));
}

TEST(SelectionKeyboard, OnlyTheMovedElementsConnectorsAreVisited)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 60);
    std::vector<CountingElement*> bystanders;
    for (int i = 0; i < 50; ++i) {
        auto e = std::make_unique<CountingElement>();
        // The element made here is a temporary that dies with the statement, so its shape is
        // cloned, and the next line points the copy at its new owner.
        e->SetShape(CreateElement(kindRect)->GetShape()->Clone());
        e->GetShape()->SetOwner(e.get());
        e->SetPoints(200 + i, 200, 220 + i, 220);
        // The raw pointer is taken before the move into the document below empties e. The document
        // owns the element from then on.
        bystanders.push_back(e.get());
        d.doc.Add(std::move(e));
    }
    auto* c = d.Add<CSvgConnector>(kindConnector, 0, 0, 50, 40);
    c->SetEnd(a, 5);
    d.selection.AddElement(a);
    d.selection.MoveBy(0, 10, true);
    d.selection.ResizeBy(10, 0, true);
    // The element went to (10, 30, 50, 70) and then to (10, 30, 60, 70), whose right middle is
    // (60, 50). Both steps therefore reached the connector.
    EXPECT_EQ(c->GetPoint2(), CPoint(60, 50));
    // The counters run from construction and are not reset, so adding the elements must not visit
    // them either.
    for (const CountingElement* e : bystanders)
        ASSERT_EQ(e->visits, 0);
}

// ---- Text queries ----

TEST(SelectionText, QueriesTheFirstSelectedText)
{
    Drawing d;
    CSvgElement* rect = d.Add(kindRect, 10, 10, 50, 50);
    CSvgElement* text = d.Add(kindText, 60, 10, 160, 50);
    CSvgSelectionList& s = d.selection;
    s.AddElement(rect);
    EXPECT_FALSE(s.HasText());
    // Without a text the queries fall back to null, false and -1, and -1 stays distinct from the
    // alignment values checked below.
    EXPECT_EQ(s.FindText(), nullptr);
    EXPECT_FALSE(s.IsBold());
    EXPECT_EQ(s.GetJustification(), -1);
    EXPECT_EQ(s.GetVerticalAlignment(), -1);

    s.AddElement(text);
    // The query hands out the text shape, not the element around it. The cast relies on a kindText
    // element holding a CSvgShapeText.
    auto* shape = static_cast<CSvgShapeText*>(text->GetShape());
    shape->SetBold(true);
    shape->SetUnderline(true);
    shape->SetJustify(CSvgShapeText::justifyRight);
    shape->SetVAlign(CSvgShapeText::alignBottom);
    // The rectangle is still first in the selection, so the search has to pass over it to reach
    // the text.
    EXPECT_TRUE(s.HasText());
    EXPECT_EQ(s.FindText(), shape);
    EXPECT_TRUE(s.IsBold());
    EXPECT_FALSE(s.IsItalic());
    EXPECT_TRUE(s.IsUnderline());
    EXPECT_EQ(s.GetJustification(), 1);
    EXPECT_EQ(s.GetVerticalAlignment(), 2);
}

// ---- Clipboard stream ----

TEST(SelectionStored, TheSelectionIsStoredAsAListAndReadBackAsNewElements)
{
    Drawing d;
    CSvgElement* a = d.Add(kindRect, 10, 20, 50, 60);
    CSvgElement* b = d.Add(kindEllipse, 100, 30, 140, 90);
    // Selected in the opposite order to the drawing, to show that the stream follows the selection
    // order.
    d.selection.AddElement(b);
    d.selection.AddElement(a);
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        d.selection.Store(ar);
        // Closed before the bytes are compared, so nothing is still held back in the archive's
        // buffer.
        ar.Close();
    }
    const CSvgElement* inOrder[] = { b, a };
    EXPECT_EQ(file.Data(), CSvgList::ElementsToBytes(inOrder));
    file.SeekToBegin();

    // What was stored is read into an owning list, never into a selection.
    CSvgList pasted;
    {
        CArchive ar(file, CArchive::load);
        pasted.Load(ar);
    }
    ASSERT_EQ(pasted.GetSize(), 2);
    // Loading makes new elements with equal contents. Index 1 is a, because b was selected and
    // stored first.
    EXPECT_NE(pasted.GetAt(1), a);
    EXPECT_EQ(pasted.GetAt(1)->GetRect(), a->GetRect());
    EXPECT_EQ(pasted.GetAt(0)->GetSvg(1), b->GetSvg(1));

    // The first load moved the read position to the end, so the same bytes are rewound for the
    // attempt that must fail.
    file.SeekToBegin();
    CSvgSelectionList selection;
    CArchive ar(file, CArchive::load);
    try {
        selection.Load(ar);
        ADD_FAILURE() << "a selection was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::badClass);
    }
    // The refused load leaves no half-read elements behind in the selection.
    EXPECT_EQ(selection.GetCount(), 0);
}
