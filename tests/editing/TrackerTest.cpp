// The drag trackers driven by events: handle geometry, cursors, drags of
// every handle kind with and without snap, cancelling, the feedback they
// paint on the overlay, line and connector drags, and the drags the
// tracking visitor makes of elements.
#include "editing/SvgSelectionList.h"
#include "editing/TrackVisitor.h"
#include "editing/support/LinkedDrawing.h"
#include "model/ShapeTracker.h"
#include "model/Snap.h"
#include "platform/Handles.h"
#include "model/SvgDocument.h"
#include "support/RecordingDC.h"
#include "shapes/ConnectorTracker.h"
#include "shapes/LineTracker.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"
#include "support/RecordingChanges.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Drawing = edittest::LinkedDrawing;

// The drag an element's tracking visitor starts from a press, driven
// through moves to a release; Finish's answer, or nullopt when no drag
// started.
std::optional<bool> DragElement(CSvgDocument* drawing, CSvgElement& element, CPoint press, std::vector<CPoint> moves,
                                int snap = 0)
{
    // The visitor carries the press point and the snap step into the element. Accept answers
    // whether that press started a drag, so a miss ends here as nullopt, which callers can tell
    // from a drag that changed nothing.
    CTrackVisitor visitor(drawing, press.x, press.y, snap);
    if (!element.Accept(visitor))
        return std::nullopt;
    // Ownership passes to the caller. The moves go to the drag object itself, and the visitor is
    // not needed for them.
    std::unique_ptr<CSelectionDrag> drag = visitor.TakeDrag();
    for (CPoint p : moves)
        drag->MoveTo(p);
    // True means the element was changed, false that the drag ended where it began.
    return drag->Finish();
}

} // namespace

// ---- Snap rule ----

TEST(Snap, RoundsHalfUpByTruncation)
{
    // The expected values follow from adding half the step and dividing with truncation toward
    // zero: 29 + 10 = 39 gives 1 step, 30 + 10 = 40 gives 2, and -29 + 10 = -19 gives 0. A step of
    // zero or less leaves the value alone. For 2147483647 the sum passes the int range, so it
    // needs a wider type to reach 2147483640.
    struct Case { int v, snap, expected; };
    for (const Case c : { Case { 29, 20, 20 }, { 30, 20, 40 }, { -29, 20, 0 }, { -30, 20, -20 }, { -31, 20, -20 },
                          { 17, 0, 17 }, { 17, -5, 17 }, { 2147483647, 20, 2147483640 } })
        EXPECT_EQ(SnapCoordinate(c.v, c.snap), c.expected) << c.v << " snap " << c.snap;
    // A result past the range is held at its edge instead of wrapping.
    EXPECT_EQ(SnapCoordinate(2100000000, 1200000000), 2147483647);
}

// ---- Rectangle tracker geometry ----

TEST(ShapeTracker, HandleMaskShowsSideMiddlesOnlyOnLongSides)
{
    // Bits 0 to 3 are the corners. A width of 26 adds bits 4 and 6, the top and bottom middles
    // (0x50), and a height of 26 adds bits 5 and 7, the right and left ones (0xA0). At 25, exactly
    // 3 x 7 + 4, there is no room yet. The last case shows that reversed corners are measured by
    // their size, not their sign.
    struct Case { CRect rect; unsigned mask; };
    // Room for three 7-unit handles and more than 4 units.
    for (const Case c : { Case { { 0, 0, 25, 25 }, 0x0F }, { { 0, 0, 26, 26 }, 0xFF }, { { 0, 0, 26, 25 }, 0x5F },
                          { { 0, 0, 25, 26 }, 0xAF }, { { 26, 26, 0, 0 }, 0xFF } })
        EXPECT_EQ(CShapeTracker(c.rect, 0).GetHandleMask(), c.mask) << c.rect.Width() << "x" << c.rect.Height();
}

TEST(ShapeTracker, HandlesSitInsideTheRectangleAndAreHitInOrder)
{
    // The same geometry for a rectangle stored with its corners reversed.
    for (const CRect rect : { CRect(10, 20, 110, 70), CRect(110, 70, 10, 20) }) {
        // Handles 0 to 3 run clockwise from the top left corner, 4 to 7 clockwise from the top
        // middle. Corner handles lie wholly inside the rectangle. The top middle is at x 60, and
        // half of 7 taken off gives 56.5, so that handle starts at 56.
        const CShapeTracker tracker(rect, 0);
        // 7 units (pixels at 100%) wide; a side's middle centred on it.
        const CRect expected[8] = { { 10, 20, 17, 27 }, { 103, 20, 110, 27 }, { 103, 63, 110, 70 }, { 10, 63, 17, 70 },
                                    { 56, 20, 63, 27 }, { 103, 41, 110, 48 }, { 56, 63, 63, 70 }, { 10, 41, 17, 48 } };
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(tracker.GetHandleRect(i), expected[i]) << i;
            EXPECT_EQ(tracker.HitTest(expected[i].left + 2, expected[i].top + 3), i);
        }
        // The true rectangle is the ordered one grown by one unit on each side, whichever way the
        // corners were stored.
        EXPECT_EQ(tracker.GetTrueRect(), CRect(9, 19, 111, 71));
        EXPECT_EQ(tracker.HitTest(60, 45), CShapeTracker::hitBody);
        // At y 35 the point is clear of the top left handle, hit down to 30, and of the left
        // middle one, hit from 37, so the body is what remains.
        EXPECT_EQ(tracker.HitTest(9, 35), CShapeTracker::hitBody) << "the true rectangle's edge";
        EXPECT_EQ(tracker.HitTest(112, 35), CShapeTracker::hitNothing);
    }
}

TEST(ShapeTracker, HandlesAreHitWithinFourPixelsAroundThemAtEveryZoom)
{
    // The rectangle 10, 20 .. 110, 70; a pixel is 1 / zoom units. Its
    // top-left handle spans 7 pixels from the corner inward; it is hit 4
    // pixels around, outside the corner as well as inside.
    struct Case {
        // Sizes in pixels turn into units through this factor: a 7 pixel handle with a reach of 4
        // takes 14 and 8 units at a factor of 2, but 1.75 and 1 at 0.25.
        double unitsPerPixel;
        CPoint at;
        int hit;
    };
    // At 100% the top left handle, 10 to 17, is hit from 6 up to but not including 21. At 50% it
    // spans 10 to 24 across and the reach makes that 2 to 32, while downward it stops at its own
    // edge, 34. At 400% it ends at 11.75, and one unit of reach makes 12.75, so 12 is hit and 13
    // is body.
    const Case cases[] = {
        // 100%
        { 1, { 10, 20 }, 0 },  { 1, { 6, 16 }, 0 },   { 1, { 5, 20 }, CShapeTracker::hitNothing },
        { 1, { 20, 30 }, 0 },  { 1, { 21, 30 }, CShapeTracker::hitBody }, { 1, { 113, 73 }, 2 },
        { 1, { 114, 73 }, CShapeTracker::hitNothing }, { 1, { 60, 16 }, 4 },
        // 50%: 2 units a pixel; the shape is too low for the reach inward.
        { 2, { 2, 12 }, 0 },   { 2, { 1, 12 }, CShapeTracker::hitNothing }, { 2, { 31, 25 }, 0 },
        { 2, { 32, 25 }, CShapeTracker::hitBody }, { 2, { 15, 33 }, 0 }, { 2, { 15, 34 }, CShapeTracker::hitBody },
        // 400%: a quarter unit; the units touching the corner are hit.
        { 0.25, { 9, 19 }, 0 }, { 0.25, { 12, 22 }, 0 }, { 0.25, { 13, 22 }, CShapeTracker::hitBody },
        { 0.25, { 8, 19 }, CShapeTracker::hitNothing },
    };
    const CShapeTracker tracker(CRect(10, 20, 110, 70), 0);
    for (const Case& c : cases) {
        // The scale holds while this object lives and must exist before the hit test. The tracker
        // was built earlier and is not passed the factor, so it takes the scale in force at the
        // time of the call.
        const CHandleScale scale(c.unitsPerPixel);
        EXPECT_EQ(tracker.HitTest(c.at.x, c.at.y), c.hit) << c.unitsPerPixel << " at " << c.at.x << "," << c.at.y;
    }
    // Inside a small shape the reach leaves the body to move it by.
    const CShapeTracker small(CRect(0, 0, 30, 30), 0);
    // The scales of the loop are gone, so a pixel is one unit again. The corner handle covers 0 to
    // 7 and is hit from -4, but the reach inward is dropped: 6 is still the handle and 8 already
    // the body.
    EXPECT_EQ(small.HitTest(8, 8), CShapeTracker::hitBody);
    EXPECT_EQ(small.HitTest(-4, -4), 0);
    EXPECT_EQ(small.HitTest(6, 6), 0);
    // A frame without handles has nothing to hit beside it.
    CShapeTracker frame(CRect(0, 0, 30, 30), CShapeTracker::styleFrame);
    // With a handle size of zero the reach goes as well. The point at -2 is then outside even the
    // true rectangle, which starts at -1, and (2, 2) falls to the body instead of a corner.
    frame.SetHandleSize(0);
    EXPECT_EQ(frame.HitTest(-2, -2), CShapeTracker::hitNothing);
    EXPECT_EQ(frame.HitTest(2, 2), CShapeTracker::hitBody);
}

TEST(LineTrackerHandles, AreHitWithinFourPixelsAroundThemAtEveryZoom)
{
    // The end handle is 7 pixels centred on the end's unit (half: 3.5),
    // hit 4 pixels beyond.
    const CLineTracker tracker(CPoint(100, 100), CPoint(300, 100));
    struct Case {
        double unitsPerPixel;
        CPoint at;
        int hit;
    };
    // Half a handle and the reach make 7.5 pixels around the centre of the unit, 100.5. At 100%
    // this is 93 to 108, so 93 and 107 hit and 92 misses. At half a unit a pixel it starts at
    // 96.75, and unit 96 still touches it. At 10 units a pixel it is 75 units: 30 lies past 25.5,
    // and 370 lies before 375.5 at the other end.
    const Case cases[] = {
        { 1, { 93, 93 }, CLineTracker::hitStart },  { 1, { 92, 93 }, CLineTracker::hitNothing },
        { 1, { 107, 107 }, CLineTracker::hitStart }, { 0.5, { 97, 96 }, CLineTracker::hitStart },
        { 0.5, { 95, 96 }, CLineTracker::hitNothing }, { 10, { 30, 30 }, CLineTracker::hitStart },
        { 10, { 370, 170 }, CLineTracker::hitEnd },
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that the scale of one case ends before the next begins.
        const CHandleScale scale(c.unitsPerPixel);
        EXPECT_EQ(tracker.HitTest(c.at.x, c.at.y), c.hit) << c.unitsPerPixel << " at " << c.at.x << "," << c.at.y;
    }
}

TEST(ShapeTracker, DrawsHandlesOrTheDottedFrameAndRestoresTheSurface)
{
    // A side of 20 is too short for middle handles, so just the four corners are drawn. The exact
    // list also fixes the order: brush, pen and raster mode are selected again after the last
    // handle.
    CRecordingDC dc;
    CShapeTracker(CRect(0, 0, 20, 20), 0).Draw(&dc);
    const std::vector<std::string> handles = {
        "SetROP2(13)", "SelectPen(0,1,#FF0000)", "SelectBrush(#FFFFFF)", "Rectangle(0,0,7,7)", "Rectangle(13,0,20,7)",
        "Rectangle(13,13,20,20)", "Rectangle(0,13,7,20)", "SelectBrush(#FFFFFF)", "SelectPen(0,1,#000000)",
        "SetROP2(13)",
    };
    EXPECT_EQ(dc.Calls(), handles);

    dc.Clear();
    // The corners are passed reversed, and the frame is drawn without putting them in order.
    CShapeTracker(CRect(50, 60, 10, 20), 2).Draw(&dc);
    EXPECT_NE(dc.FindCall("SelectPen(2,1,#C00000)"), CRecordingDC::npos);
    EXPECT_NE(dc.FindCall("SelectBrush(null)"), CRecordingDC::npos);
    EXPECT_NE(dc.FindCall("Rectangle(50,60,10,20)"), CRecordingDC::npos) << "the frame as stored";
    // The pen selected for the frame has been taken out again, so the surface is back at its
    // default pen.
    EXPECT_EQ(dc.GetCurrentPen(), LOGPEN {});
}

TEST(ShapeTracker, GivesTheSizingCursorOfTheHandleUnderThePointer)
{
    const CShapeTracker tracker(CRect(10, 20, 110, 70), 0);
    // Handles opposite each other share a cursor: corners 0 and 2 the one diagonal, 1 and 3 the
    // other, the top and bottom middles the vertical one, the left and right middles the
    // horizontal one. The body gives the move cursor.
    struct Case { CPoint at; CursorShape cursor; };
    for (const Case c : { Case { { 12, 22 }, CursorShape::sizeNWSE }, { { 107, 22 }, CursorShape::sizeNESW },
                          { { 107, 67 }, CursorShape::sizeNWSE }, { { 12, 67 }, CursorShape::sizeNESW },
                          { { 60, 22 }, CursorShape::sizeNS }, { { 107, 45 }, CursorShape::sizeWE },
                          { { 60, 67 }, CursorShape::sizeNS }, { { 12, 45 }, CursorShape::sizeWE },
                          { { 60, 45 }, CursorShape::sizeAll } })
        EXPECT_EQ(tracker.GetCursor(c.at.x, c.at.y), c.cursor) << c.at.x << "," << c.at.y;
    // Outside there is no cursor at all, which leaves the choice to the caller.
    EXPECT_EQ(tracker.GetCursor(200, 45), std::nullopt);
}

// ---- Rectangle tracker drags ----

struct HandleDrag {
    CRect rect;     // as stored
    CPoint press;   // logical
    CRect expected; // after a step of (+5, +7)
};

// One parameter is one drag, so a failing handle is reported as a case of its own.
class ShapeTrackerHandleDrag : public testing::TestWithParam<HandleDrag> { };

TEST_P(ShapeTrackerHandleDrag, MovesTheEdgesOfTheHandleAsStored)
{
    const HandleDrag& c = GetParam();
    CShapeTracker tracker(c.rect, 0);
    // No element is passed, so the tracker works on its bare rectangle. The press point alone
    // decides which handle, or the body, is dragged.
    tracker.BeginDrag(nullptr, c.press.x, c.press.y, 0);
    EXPECT_TRUE(tracker.IsDragging());
    // A step on the way. Offsets are measured from the press, so the result is (+5, +7); steps
    // that added up would give (+7, +10).
    tracker.DragTo(c.press.x + 2, c.press.y + 3);
    tracker.DragTo(c.press.x + 5, c.press.y + 7);
    tracker.EndDrag();
    EXPECT_FALSE(tracker.IsDragging());
    EXPECT_EQ(tracker.GetRect(), c.expected);
    EXPECT_TRUE(tracker.HasChanged());
}

// A corner moves two edges, a side's middle one edge, the body four. The top right handle takes 5
// on the right edge, 110 to 115, and 7 on the top edge, 20 to 27. The right middle handle takes
// the 5 and ignores the 7.
INSTANTIATE_TEST_SUITE_P(EveryHandle, ShapeTrackerHandleDrag, testing::Values(
    HandleDrag { { 10, 20, 110, 70 }, { 12, 22 }, { 15, 27, 110, 70 } },
    HandleDrag { { 10, 20, 110, 70 }, { 107, 22 }, { 10, 27, 115, 70 } },
    HandleDrag { { 10, 20, 110, 70 }, { 107, 67 }, { 10, 20, 115, 77 } },
    HandleDrag { { 10, 20, 110, 70 }, { 12, 67 }, { 15, 20, 110, 77 } },
    HandleDrag { { 10, 20, 110, 70 }, { 60, 22 }, { 10, 27, 110, 70 } },
    HandleDrag { { 10, 20, 110, 70 }, { 107, 45 }, { 10, 20, 115, 70 } },
    HandleDrag { { 10, 20, 110, 70 }, { 60, 67 }, { 10, 20, 110, 77 } },
    HandleDrag { { 10, 20, 110, 70 }, { 12, 45 }, { 15, 20, 110, 70 } },
    HandleDrag { { 10, 20, 110, 70 }, { 60, 45 }, { 15, 27, 115, 77 } },
    // Corners stored reversed: the top-left handle moves the stored first
    // edges, which are the right and bottom ones.
    HandleDrag { { 110, 70, 10, 20 }, { 12, 22 }, { 115, 77, 10, 20 } }));

TEST(ShapeTracker, BodyDragWithSnapPutsEveryEdgeOnTheGrid)
{
    // The whole move is (+17, +8), giving (27, 28, 127, 78). With a snap of 20 the edges are
    // rounded one by one: 27 to 20, 28 to 20, 127 to 120, 78 to 80. The height therefore changes
    // from 50 to 60, so a snapped body drag does not keep the size.
    struct Case { int snap; CRect expected; };
    for (const Case c : { Case { 0, { 27, 28, 127, 78 } }, Case { 20, { 20, 20, 120, 80 } } }) {
        CShapeTracker tracker(CRect(10, 20, 110, 70), 0);
        tracker.BeginDrag(nullptr, 60, 45, c.snap);
        tracker.DragTo(75, 52);
        tracker.DragTo(77, 53);
        tracker.EndDrag();
        EXPECT_EQ(tracker.GetRect(), c.expected) << "snap " << c.snap;
    }
}

TEST(ShapeTracker, CancelRestoresTheRectangleAndReportsNoChange)
{
    CShapeTracker tracker(CRect(10, 20, 110, 70), 0);
    tracker.BeginDrag(nullptr, 60, 45, 0);
    tracker.DragTo(90, 90);
    // The change shows while the drag still runs, and the cancel below takes it back along with
    // the rectangle.
    EXPECT_TRUE(tracker.HasChanged());
    tracker.CancelDrag();
    EXPECT_FALSE(tracker.IsDragging());
    EXPECT_EQ(tracker.GetRect(), CRect(10, 20, 110, 70));
    EXPECT_FALSE(tracker.HasChanged());
    // A late move after the cancel is ignored, so stray mouse events need no check by the caller.
    tracker.DragTo(120, 120);
    EXPECT_EQ(tracker.GetRect(), CRect(10, 20, 110, 70)) << "no drag runs after the cancel";
}

TEST(ShapeTracker, FeedbackIsTheElementsOutlineOrTheDottedFrameWhereTheRectangleIs)
{
    Drawing d;
    CSvgElement* rect = d.Add(kindRect, 10, 20, 110, 70);
    CShapeTracker tracker(rect->GetRect(), 0);
    // Passing the element makes the feedback its own outline. The second tracker below passes null
    // and gets the dotted frame.
    tracker.BeginDrag(rect, 60, 45, 0);
    tracker.DragTo(70, 50);
    CRecordingDC dc;
    tracker.DrawFeedback(&dc);
    // The element's outline in the solid feedback pen, no fill, no raster
    // operation: the overlay adds the halo.
    EXPECT_NE(dc.FindCall("SelectPen(0,1,#202020)"), CRecordingDC::npos);
    EXPECT_NE(dc.FindCall("SelectBrush(null)"), CRecordingDC::npos);
    // The move of (+10, +5) applied to the stored rectangle. The corner radii of zero make it a
    // plain rectangle.
    EXPECT_NE(dc.FindCall("RoundRect(20,25,120,75,0,0)"), CRecordingDC::npos);
    EXPECT_EQ(dc.CountCalls("SetROP2("), 0u);
    // The repaint area comes from the shape for the place it would take, so it allows for whatever
    // the shape paints beyond its rectangle.
    EXPECT_EQ(tracker.GetFeedbackBounds(), rect->GetShape()->GetPaintBounds(20, 25, 120, 75));
    EXPECT_EQ(rect->GetRect(), CRect(10, 20, 110, 70)) << "the element itself waits for the end";

    CShapeTracker frame(CRect(10, 20, 110, 70), 2);
    frame.BeginDrag(nullptr, 60, 45, 0);
    frame.DragTo(65, 45);
    dc.Clear();
    frame.DrawFeedback(&dc);
    EXPECT_NE(dc.FindCall("SelectPen(2,1,#202020)"), CRecordingDC::npos);
    EXPECT_NE(dc.FindCall("Rectangle(15,20,115,70)"), CRecordingDC::npos);
    // The frame (15, 20, 115, 70) grown by one unit on each side.
    EXPECT_EQ(frame.GetFeedbackBounds(), CRect(14, 19, 116, 71));
}

// ---- Through the tracking visitor ----

TEST(TrackVisitor, ShapeElementTakesTheTrackedRectangleNormalisedAndReportsBothAreas)
{
    Drawing d;
    CSvgElement* rect = d.Add(kindRect, 10, 20, 110, 70);
    RecordingChanges changes;
    d.doc.SetChangeSink(&changes);
    // The left handle past the right side.
    EXPECT_EQ(DragElement(&d.doc, *rect, { 12, 45 }, { { 100, 45 }, { 150, 45 } }), true);
    // The left edge went from 10 by 138 to 148, past the right edge at 110. The element receives
    // the corners in order, although the tracker's rectangle was reversed at that moment.
    EXPECT_EQ(rect->GetPoint1(), CPoint(110, 20));
    EXPECT_EQ(rect->GetPoint2(), CPoint(148, 70));
    // One area for the old place and one for the new, in this order. The steps in between report
    // nothing to the document, since they show as feedback.
    ASSERT_EQ(changes.areas.size(), 2u);
    EXPECT_EQ(changes.areas[0], rect->GetShape()->GetPaintBounds(10, 20, 110, 70)) << "where it was";
    EXPECT_EQ(changes.areas[1], rect->GetPaintBounds()) << "where it is";

    changes.Clear();
    // The press is on the body, between the handles at the two ends, so a drag does start. This is
    // why the answer is false and not nullopt.
    EXPECT_EQ(DragElement(&d.doc, *rect, { 130, 45 }, { { 130, 45 } }), false) << "a click without a move";
    EXPECT_TRUE(changes.areas.empty()) << "changes nothing";
    d.doc.SetChangeSink(nullptr);
}

// ---- Line tracker ----

TEST(LineTracker, DragsAnEndTheMidpointOrTheSegment)
{
    // The second end is pressed at (101, 61), one unit beside it, and lands exactly on the pointer
    // at (77, 53), not on (76, 52): a dragged end takes the pointer's place. The midpoint and the
    // segment move both ends by the offset instead, here (+10, +5) and (+2, -5). With a snap of 20
    // the end left alone is rounded too, (10, 10) to (20, 20).
    struct Case { CPoint press; CPoint up; int snap; CPoint p1, p2; };
    const CPoint a(10, 10), b(100, 60);
    for (const Case c : {
             Case { { 10, 10 }, { 30, 40 }, 0, { 30, 40 }, { 100, 60 } },   // first end
             Case { { 101, 61 }, { 77, 53 }, 0, { 10, 10 }, { 77, 53 } },   // second end
             Case { { 55, 35 }, { 65, 40 }, 0, { 20, 15 }, { 110, 65 } },   // midpoint: the whole line
             Case { { 82, 50 }, { 84, 45 }, 0, { 12, 5 }, { 102, 55 } },    // on the segment: the whole line
             Case { { 101, 61 }, { 77, 53 }, 20, { 20, 20 }, { 80, 60 } },  // both points snap
         }) {
        CLineTracker tracker(a, b);
        ASSERT_TRUE(tracker.BeginDrag(c.press.x, c.press.y, c.snap));
        EXPECT_TRUE(tracker.IsTracking());
        // A step halfway. The second move must again be measured from the starting points, or the
        // whole-line cases would travel too far.
        tracker.DragTo((c.press.x + c.up.x) / 2, (c.press.y + c.up.y) / 2);
        tracker.DragTo(c.up.x, c.up.y);
        tracker.EndDrag();
        EXPECT_FALSE(tracker.WasCancelled());
        EXPECT_EQ(tracker.GetPoint1(), c.p1) << c.press.x << "," << c.press.y;
        EXPECT_EQ(tracker.GetPoint2(), c.p2) << c.press.x << "," << c.press.y;
        EXPECT_FALSE(tracker.IsTracking());
    }
}

TEST(LineTracker, CancelRestoresThePoints)
{
    CLineTracker tracker({ 10, 10 }, { 100, 60 });
    ASSERT_TRUE(tracker.BeginDrag(10, 10, 0));
    tracker.DragTo(50, 50);
    tracker.CancelDrag();
    // The flag tells a cancelled drag from one that ended on its starting points, which the
    // coordinates alone could not.
    EXPECT_TRUE(tracker.WasCancelled());
    EXPECT_FALSE(tracker.IsTracking());
    EXPECT_EQ(tracker.GetPoint1(), CPoint(10, 10));
    EXPECT_EQ(tracker.GetPoint2(), CPoint(100, 60));
}

TEST(LineTracker, StartsOnlyOnTheLine)
{
    CLineTracker tracker({ 10, 10 }, { 100, 60 });
    // At x 50 the line runs at about y 32, so a press at y 10 is well off it. The tracker then
    // stays idle and can be asked again.
    EXPECT_FALSE(tracker.BeginDrag(50, 10, 0));
    EXPECT_FALSE(tracker.IsTracking());
}

TEST(LineTracker, CursorIsTheCrossOverAnEndAndTheMoveCursorOnTheLine)
{
    CLineTracker tracker({ 10, 10 }, { 100, 60 });
    // The ends allow some distance, as (11, 9) shows. The midpoint and a plain point on the
    // segment, (82, 50), give the same cursor.
    struct Case { CPoint at; std::optional<CursorShape> cursor; };
    for (const Case c : { Case { { 11, 9 }, CursorShape::cross }, { { 100, 60 }, CursorShape::cross },
                          { { 55, 35 }, CursorShape::sizeAll }, { { 82, 50 }, CursorShape::sizeAll },
                          { { 50, 10 }, std::nullopt } })
        EXPECT_EQ(tracker.GetCursor(c.at.x, c.at.y), c.cursor) << c.at.x << "," << c.at.y;
}

TEST(LineTracker, FeedbackIsTheDottedLineWithoutHandles)
{
    CLineTracker tracker({ 10, 10 }, { 100, 60 });
    ASSERT_TRUE(tracker.BeginDrag(55, 35, 0));
    // The midpoint moved by (-15, +5), which takes the first end to (-5, 15). Coordinates left of
    // the origin are kept, not held at zero.
    tracker.DragTo(40, 40);
    CRecordingDC dc;
    tracker.DrawFeedback(&dc);
    // The state is saved before the pen is chosen and restored last, so the feedback leaves no pen
    // selected on the overlay.
    const std::vector<std::string> expected = { "SaveDC()", "SelectPen(2,0,#202020)", "MoveTo(-5,15)", "LineTo(85,65)",
                                                "RestoreDC(-1)" };
    EXPECT_EQ(dc.Calls(), expected);
    // Two units around the line, and one more on the right and bottom, where a rectangle's edge is
    // exclusive.
    EXPECT_EQ(tracker.GetFeedbackBounds(), CRect(-7, 13, 88, 68));
    // While it is dragged the tracker shows no handles.
    dc.Clear();
    tracker.Draw(&dc);
    EXPECT_EQ(dc.CountCalls("Rectangle("), 0u);
}

TEST(TrackVisitor, LineTakesTheTrackedPointsAndReportsBothAreas)
{
    Drawing d;
    auto* line = d.Add<CSvgLine>(kindLine, 10, 10, 100, 60);
    RecordingChanges changes;
    d.doc.SetChangeSink(&changes);
    // Taken before the drag, because the paint bounds follow the points and the old area could not
    // be asked for afterwards.
    const CRect before = line->GetPaintBounds();
    EXPECT_EQ(DragElement(&d.doc, *line, { 100, 60 }, { { 200, 10 } }), true);
    EXPECT_EQ(line->GetPoint2(), CPoint(200, 10));
    // More than the two areas of a shape, because a long line reports several smaller ones. The
    // old area still comes first, in one piece.
    ASSERT_GT(changes.areas.size(), 2u);
    EXPECT_EQ(changes.areas[0], before);
    // The line is long now: a chain of areas along it.
    EXPECT_TRUE(changes.CoversPoints({ { 10, 10 }, { 100, 10 }, { 199, 10 } }));

    // A cancelled drag changes nothing; a press beside the line starts none.
    CTrackVisitor visitor(&d.doc, 200, 10, 0);
    ASSERT_TRUE(line->Accept(visitor));
    std::unique_ptr<CSelectionDrag> drag = visitor.TakeDrag();
    drag->MoveTo({ 300, 300 });
    drag->Cancel();
    // The drag keeps its points in the tracker until Finish, so a cancel has nothing to undo in
    // the line.
    EXPECT_EQ(line->GetPoint2(), CPoint(200, 10));
    EXPECT_EQ(DragElement(&d.doc, *line, { 150, 150 }, {}), std::nullopt);
    d.doc.SetChangeSink(nullptr);
}

// ---- Connector tracker ----

namespace {

// Two rectangles side by side and a free connector below them.
struct ConnectorScene : Drawing {
    // Members are added in the order of declaration, so the connector comes last and lies on top
    // of both rectangles.
    CSvgElement* a = Add(kindRect, 100, 100, 200, 160);
    CSvgElement* b = Add(kindRect, 300, 100, 400, 160);
    CSvgConnector* connector = Add<CSvgConnector>(kindConnector, 50, 250, 60, 200);

    // Drags an end of the connector from press, through the moves, to up.
    std::optional<bool> Drag(CPoint press, std::vector<CPoint> moves, CPoint up, int snap = 0)
    {
        // The release point is added as the last move, because Finish takes no position and ends
        // wherever the drag last went.
        moves.push_back(up);
        return DragElement(&doc, *connector, press, moves, snap);
    }
};

} // namespace

TEST(ConnectorTracker, DroppedEndSnapsToTheNearestPointAndAttaches)
{
    ConnectorScene s;
    // Dropped at (196, 157), inside a. The nearest of its points is the bottom right corner, index
    // 2, so the end jumps to (200, 160) and is attached there.
    EXPECT_EQ(s.Drag({ 60, 200 }, { { 120, 180 }, { 190, 150 } }, { 196, 157 }), true);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(200, 160));
    EXPECT_EQ(s.connector->GetEnd(), s.a);
    EXPECT_EQ(s.connector->GetEndIndex(), 2);
    EXPECT_EQ(s.connector->GetStart(), nullptr);

    // The first end onto the other rectangle, snapped to the grid first.
    EXPECT_EQ(s.Drag({ 50, 250 }, {}, { 309, 128 }, 20), true);
    // First 309 and 128 round to 300 and 120. From there the left middle is 10 units away and the
    // top left corner 20. The attached point wins over the grid, so the end may come to rest off
    // it.
    EXPECT_EQ(s.connector->GetPoint1(), CPoint(300, 130)) << "(300, 120) snapped, nearest to the left middle";
    EXPECT_EQ(s.connector->GetStart(), s.b);
    EXPECT_EQ(s.connector->GetStartIndex(), 4);

    // Moving the attached element drags the end along.
    s.selection.AddElement(s.a);
    s.selection.MoveBy(20, 0, true);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(220, 160));
    // The start belongs to b, which did not move, so its point stays.
    EXPECT_EQ(s.connector->GetPoint1(), CPoint(300, 130));
}

TEST(ConnectorTracker, EndDroppedOnEmptyCanvasIsFreed)
{
    ConnectorScene s;
    // Attaching sets the link and leaves the point at (60, 200), which is where the drag below has
    // to press.
    s.connector->SetEnd(s.a, 2);
    // The way leads across a, but what counts is where the end is dropped. The old link has to go
    // as well, or the next move of a would pull the end back.
    EXPECT_EQ(s.Drag({ 60, 200 }, { { 150, 130 } }, { 250, 300 }), true);
    EXPECT_EQ(s.connector->GetEnd(), nullptr);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(250, 300));
    s.selection.AddElement(s.a);
    s.selection.MoveBy(0, 40, true);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(250, 300)) << "a free end follows nothing";
}

TEST(ConnectorTracker, CancelKeepsTheAttachment)
{
    ConnectorScene s;
    // The end is put on the corner first, so that the press at (200, 160) finds it.
    s.connector->SetPoints(50, 250, 200, 160);
    s.connector->SetEnd(s.a, 2);
    CTrackVisitor visitor(&s.doc, 200, 160, 0);
    ASSERT_TRUE(s.connector->Accept(visitor));
    std::unique_ptr<CSelectionDrag> drag = visitor.TakeDrag();
    drag->MoveTo({ 350, 130 });
    drag->Cancel();
    // Passing over b made it the target of the drag without touching the connector. The link
    // changes at Finish, so the cancel leaves element, index and point together as they were.
    EXPECT_EQ(s.connector->GetEnd(), s.a);
    EXPECT_EQ(s.connector->GetEndIndex(), 2);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(200, 160));
}

TEST(ConnectorTracker, OnlyTheEndsStartADrag)
{
    ConnectorScene s;
    s.connector->SetPoints(0, 0, 100, 0);
    CConnectorTracker tracker(&s.doc, s.connector);
    // The tracker is given its points directly, so the hit tests below depend on these coordinates
    // alone.
    tracker.SetPoints(0, 0, 100, 0);
    // A plain line would move as a whole from here. A connector must not, since that would pull
    // attached ends off their elements.
    EXPECT_FALSE(tracker.BeginDrag(50, 0, 0)) << "the midpoint";
    EXPECT_FALSE(tracker.BeginDrag(70, 1, 0)) << "the segment";
    EXPECT_FALSE(tracker.IsTracking());

    EXPECT_EQ(tracker.GetCursor(50, 0), std::nullopt);
    // The end is hit a little beside it, and shows a cursor of its own instead of the plain line's
    // cross.
    EXPECT_EQ(tracker.GetCursor(101, -2), CursorShape::connector);
}

TEST(ConnectorTracker, TargetIsTheTopmostElementOtherThanTheConnector)
{
    ConnectorScene s;
    CSvgElement* over = s.Add(kindEllipse, 150, 120, 250, 200); // above a, overlapping it
    // The drop point lies in both a and the ellipse, and the one added later wins.
    EXPECT_EQ(s.Drag({ 60, 200 }, {}, { 170, 140 }), true);
    EXPECT_EQ(s.connector->GetEnd(), over);
    // The attachment point is a corner of the ellipse's rectangle, which lies off the curve.
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(150, 120));

    // Over nothing but the connector's own line: no target.
    s.connector->SetPoints(500, 500, 600, 500);
    // The drop point is one unit beside the connector's own line. If the connector counted as a
    // target, it would be attached to itself here.
    EXPECT_EQ(s.Drag({ 600, 500 }, {}, { 550, 501 }), true);
    EXPECT_EQ(s.connector->GetEnd(), nullptr);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(550, 501));
}

TEST(ConnectorTracker, TheTargetIsHighlightedWhileTheEndIsOverIt)
{
    ConnectorScene s;
    CConnectorTracker tracker(&s.doc, s.connector);
    tracker.SetPoints(50, 250, 60, 200);
    // The press alone shows no highlight, as the end starts over empty canvas.
    ASSERT_TRUE(tracker.BeginDrag(60, 200, 0));
    EXPECT_FALSE(tracker.IsHighlightShown());
    // Over a: its outline and the crosses of its nine points in the accent.
    tracker.DragTo(150, 130);
    ASSERT_TRUE(tracker.IsHighlightShown());
    EXPECT_EQ(tracker.GetTarget(), s.a);
    CRecordingDC dc;
    tracker.DrawFeedback(&dc);
    EXPECT_NE(dc.FindCall("SelectPen(0,1,#005AC0)"), CRecordingDC::npos);
    // One MoveTo for the dragged line and two for the cross at each of nine points make 19.
    EXPECT_EQ(dc.CountCalls("MoveTo("), 1u + 2u * 9u) << "the line, then two strokes a cross";
    EXPECT_NE(dc.FindCall("RoundRect(100,100,200,160,0,0)"), CRecordingDC::npos);
    const CRect bounds = tracker.GetFeedbackBounds();
    EXPECT_TRUE(bounds.PtInRect({ 98, 98 }) && bounds.PtInRect({ 202, 162 })) << "the outline and the crosses";

    // Straight onto b; then off both: no highlight.
    tracker.DragTo(350, 130);
    // Going straight from one element to the next swaps the target without an empty move in
    // between.
    EXPECT_EQ(tracker.GetTarget(), s.b);
    tracker.DragTo(250, 250);
    EXPECT_FALSE(tracker.IsHighlightShown());
    dc.Clear();
    tracker.DrawFeedback(&dc);
    // The accent pen is gone from the drawing too, so no stale outline stays on the overlay.
    EXPECT_EQ(dc.FindCall("SelectPen(0,1,#005AC0)"), CRecordingDC::npos);
    // Released over b: the target stays known, the highlight goes.
    tracker.DragTo(360, 140);
    tracker.EndDrag();
    // The target has to outlast EndDrag, so that the end can still be attached to it afterwards.
    EXPECT_EQ(tracker.GetTarget(), s.b);
    EXPECT_FALSE(tracker.IsHighlightShown());
}

TEST(ConnectorTracker, DrawsRoundEndHandles)
{
    CRecordingDC dc;
    // The handles are circles in a 7 unit box around the end: 3 units before it and 4 after, so x
    // 10 gives 7 to 14. They are drawn before the line, and the saved state puts pen and brush
    // back.
    CConnectorTracker(CPoint(10, 20), CPoint(60, 200)).Draw(&dc);
    const std::vector<std::string> expected = {
        "SaveDC()", "SelectPen(0,2,#C00000)", "SelectBrush(#FFFFFF)", "Ellipse(7,17,14,24)", "Ellipse(57,197,64,204)",
        "SelectBrush(#FFFFFF)", "SelectPen(0,1,#000000)", "SelectPen(2,0,#000000)", "MoveTo(10,20)", "LineTo(60,200)",
        "RestoreDC(-1)",
    };
    EXPECT_EQ(dc.Calls(), expected);
}

// ---- The element's tracker slots ----

TEST(ElementTrackerSlots, EachKindUsesItsOwnTracker)
{
    Drawing d;
    CSvgElement* rect = d.Add(kindRect, 10, 20, 40, 50);
    CSvgElement* line = d.Add(kindLine, 100, 100, 200, 150);
    CSvgElement* connector = d.Add(kindConnector, 300, 300, 400, 350);

    // The tracker's rectangle is one unit larger on each side than the element's own.
    EXPECT_EQ(rect->GetTrackerRect(), CRect(9, 19, 41, 51));
    // The middle of the plain line gives the move cursor, while the middle of the connector gives
    // none, because just its ends can be dragged.
    struct Case { CSvgElement* element; CPoint at; std::optional<CursorShape> cursor; };
    for (const Case c : { Case { rect, { 12, 22 }, CursorShape::sizeNWSE }, { rect, { 25, 35 }, CursorShape::sizeAll },
                          { line, { 100, 100 }, CursorShape::cross }, { line, { 150, 125 }, CursorShape::sizeAll },
                          { connector, { 400, 350 }, CursorShape::connector }, { connector, { 350, 325 }, std::nullopt } })
        EXPECT_EQ(c.element->GetTrackerCursor(c.at.x, c.at.y), c.cursor) << c.at.x;

    CRecordingDC dc;
    rect->DrawTracker(&dc);
    // With sides of 30, above the limit of 25, the middles are shown as well.
    EXPECT_EQ(dc.CountCalls("Rectangle("), 8u) << "a 30 x 30 shape shows all eight handles";
    dc.Clear();
    connector->DrawTracker(&dc);
    // Two round handles, one an end, and no square ones: the connector does not fall back to the
    // rectangle's tracker.
    EXPECT_EQ(dc.CountCalls("Ellipse("), 2u);
    EXPECT_EQ(dc.CountCalls("Rectangle("), 0u);
}
