// The drag trackers driven through a scripted window: handle geometry,
// cursors, drags of every handle kind with and without snap, cancelling,
// lost and refused captures, the XOR feedback, line and connector drags.
#include "shapes/ConnectorTracker.h"
#include "shapes/LineTracker.h"
#include "model/ShapeTracker.h"
#include "model/Snap.h"
#include "editing/SvgSelectionList.h"
#include "editing/TrackVisitor.h"
#include "editing/support/LinkedDrawing.h"
#include "editing/support/ScriptedWindow.h"
#include "model/SvgDocument.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using edittest::ScriptedWindow;

namespace {

using Drawing = edittest::LinkedDrawing;

} // namespace

// ---- Snap rule ----

TEST(Snap, RoundsHalfUpByTruncation)
{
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
    struct Case { CRect rect; unsigned mask; };
    for (const Case c : { Case { { 0, 0, 20, 20 }, 0x0F }, { { 0, 0, 23, 23 }, 0xFF }, { { 0, 0, 23, 20 }, 0x5F },
                          { { 0, 0, 20, 23 }, 0xAF }, { { 23, 23, 0, 0 }, 0xFF } })
        EXPECT_EQ(CShapeTracker(c.rect, 0).GetHandleMask(), c.mask) << c.rect.Width() << "x" << c.rect.Height();
}

TEST(ShapeTracker, HandlesSitInsideTheRectangleAndAreHitInOrder)
{
    // The same geometry for a rectangle stored with its corners reversed.
    for (const CRect rect : { CRect(10, 20, 110, 70), CRect(110, 70, 10, 20) }) {
        const CShapeTracker tracker(rect, 0);
        const CRect expected[8] = { { 10, 20, 16, 26 }, { 104, 20, 110, 26 }, { 104, 64, 110, 70 }, { 10, 64, 16, 70 },
                                    { 57, 20, 63, 26 }, { 104, 42, 110, 48 }, { 57, 64, 63, 70 }, { 10, 42, 16, 48 } };
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(tracker.GetHandleRect(i), expected[i]) << i;
            EXPECT_EQ(tracker.HitTest(expected[i].left + 2, expected[i].top + 3), i);
        }
        EXPECT_EQ(tracker.GetTrueRect(), CRect(9, 19, 111, 71));
        EXPECT_EQ(tracker.HitTest(60, 45), CShapeTracker::hitBody);
        EXPECT_EQ(tracker.HitTest(9, 19), CShapeTracker::hitBody) << "the true rectangle's edge";
        EXPECT_EQ(tracker.HitTest(111, 45), CShapeTracker::hitNothing);
    }
}

TEST(ShapeTracker, DrawsHandlesOrTheDottedFrameAndRestoresTheSurface)
{
    CRecordingDC dc;
    CShapeTracker(CRect(0, 0, 20, 20), 0).Draw(&dc);
    const std::vector<std::string> handles = {
        "SetROP2(13)", "SelectPen(0,1,#FF0000)", "SelectBrush(#FFFFFF)", "Rectangle(0,0,6,6)", "Rectangle(14,0,20,6)",
        "Rectangle(14,14,20,20)", "Rectangle(0,14,6,20)", "SelectBrush(#FFFFFF)", "SelectPen(0,1,#000000)",
        "SetROP2(13)",
    };
    EXPECT_EQ(dc.Calls(), handles);

    dc.Clear();
    CShapeTracker(CRect(50, 60, 10, 20), 2).Draw(&dc);
    EXPECT_NE(dc.FindCall("SelectPen(2,1,#C00000)"), CRecordingDC::npos);
    EXPECT_NE(dc.FindCall("SelectBrush(null)"), CRecordingDC::npos);
    EXPECT_NE(dc.FindCall("Rectangle(50,60,10,20)"), CRecordingDC::npos) << "the frame as stored";
    EXPECT_EQ(dc.GetCurrentPen(), LOGPEN {});
}

TEST(ShapeTracker, SetsTheSizingCursorOfTheHandleUnderThePointer)
{
    ScriptedWindow wnd;
    wnd.origin = { 100, 200 }; // the pointer is in client coordinates
    const CShapeTracker tracker(CRect(10, 20, 110, 70), 0);
    struct Case { CPoint at; CursorShape cursor; };
    for (const Case c : { Case { { 12, 22 }, CursorShape::sizeNWSE }, { { 107, 22 }, CursorShape::sizeNESW },
                          { { 107, 67 }, CursorShape::sizeNWSE }, { { 12, 67 }, CursorShape::sizeNESW },
                          { { 60, 22 }, CursorShape::sizeNS }, { { 107, 45 }, CursorShape::sizeWE },
                          { { 60, 67 }, CursorShape::sizeNS }, { { 12, 45 }, CursorShape::sizeWE },
                          { { 60, 45 }, CursorShape::sizeAll } }) {
        wnd.cursorPos = { c.at.x - 100, c.at.y - 200 };
        wnd.cursor = CursorShape::arrow;
        EXPECT_TRUE(CShapeTracker(tracker).SetCursor(&wnd, HTCLIENT));
        EXPECT_EQ(wnd.cursor, c.cursor) << c.at.x << "," << c.at.y;
    }
    wnd.cursorPos = { 60 - 100, 45 - 200 };
    EXPECT_FALSE(CShapeTracker(tracker).SetCursor(&wnd, 2)) << "not over the client area";
    wnd.cursorPos = { 200 - 100, 45 - 200 };
    wnd.cursorSets = 0;
    EXPECT_FALSE(CShapeTracker(tracker).SetCursor(&wnd, HTCLIENT));
    EXPECT_EQ(wnd.cursorSets, 0);
}

// ---- Rectangle tracker drags ----

struct HandleDrag {
    CRect rect;     // as stored
    CPoint press;   // logical
    CRect expected; // after a step of (+5, +7)
};

class ShapeTrackerHandleDrag : public testing::TestWithParam<HandleDrag> { };

TEST_P(ShapeTrackerHandleDrag, MovesTheEdgesOfTheHandleAsStored)
{
    const HandleDrag& c = GetParam();
    ScriptedWindow wnd;
    wnd.origin = { 30, -40 };
    wnd.MoveL(c.press.x + 2, c.press.y + 3).Other().Key('A').UpL(c.press.x + 5, c.press.y + 7);
    CShapeTracker tracker(c.rect, 0);
    EXPECT_TRUE(tracker.Track(nullptr, &wnd, c.press.x, c.press.y, 0));
    EXPECT_EQ(tracker.GetRect(), c.expected);
    EXPECT_FALSE(wnd.capture);
    EXPECT_EQ(wnd.captures, 1);
    EXPECT_EQ(wnd.releases, 1);
    EXPECT_TRUE(wnd.events.empty()) << "the button up ends the drag";
}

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
    struct Case { int snap; CRect expected; };
    for (const Case c : { Case { 0, { 27, 28, 127, 78 } }, Case { 20, { 20, 20, 120, 80 } } }) {
        ScriptedWindow wnd;
        wnd.Move(75, 52).Up(77, 53);
        CShapeTracker tracker(CRect(10, 20, 110, 70), 0);
        EXPECT_TRUE(tracker.Track(nullptr, &wnd, 60, 45, c.snap));
        EXPECT_EQ(tracker.GetRect(), c.expected) << "snap " << c.snap;
    }
}

TEST(ShapeTracker, EscAndTheRightButtonCancelAndReportNoChange)
{
    struct Case { const char* name; void (*cancel)(ScriptedWindow&); };
    for (const Case c : { Case { "Esc", [](ScriptedWindow& w) { w.Esc(); } },
                          Case { "right button", [](ScriptedWindow& w) { w.RightDown(); } } }) {
        ScriptedWindow wnd;
        wnd.origin = { 5, 5 };
        wnd.MoveL(90, 90);
        c.cancel(wnd);
        wnd.UpL(120, 120);
        CShapeTracker tracker(CRect(10, 20, 110, 70), 0);
        EXPECT_FALSE(tracker.Track(nullptr, &wnd, 60, 45, 0)) << c.name;
        EXPECT_EQ(tracker.GetRect(), CRect(10, 20, 110, 70)) << c.name;
        ASSERT_EQ(wnd.redrawn.size(), 1u) << c.name;
        EXPECT_EQ(wnd.redrawn[0], CRect(4, 14, 106, 66)) << "the restored true rectangle, device units";
        EXPECT_EQ(wnd.events.size(), 1u) << "the drag stopped at the cancel";
        EXPECT_FALSE(wnd.capture);
    }
}

TEST(ShapeTracker, LostCaptureEndsTheDragWithWhatItReached)
{
    ScriptedWindow wnd;
    wnd.Move(70, 45).LoseCapture().Move(200, 200);
    CShapeTracker tracker(CRect(10, 20, 110, 70), 0);
    EXPECT_TRUE(tracker.Track(nullptr, &wnd, 60, 45, 0));
    EXPECT_EQ(tracker.GetRect(), CRect(20, 20, 120, 70));
    EXPECT_EQ(wnd.events.size(), 1u);
}

TEST(ShapeTracker, RefusesToStartWhileAnotherWindowHoldsTheCapture)
{
    ScriptedWindow wnd;
    wnd.captureElsewhere = true;
    wnd.Move(90, 90).Up(90, 90);
    CShapeTracker tracker(CRect(10, 20, 110, 70), 0);
    EXPECT_FALSE(tracker.Track(nullptr, &wnd, 60, 45, 0));
    EXPECT_EQ(wnd.captures, 0);
    EXPECT_EQ(wnd.events.size(), 2u);
}

TEST(ShapeTracker, EveryFrameButTheLastIsDrawnTwice)
{
    Drawing d;
    CSvgElement* rect = d.Add(kindRect, 10, 20, 110, 70);
    ScriptedWindow wnd;
    wnd.Move(70, 50).Move(80, 55).Up(90, 60);
    CShapeTracker tracker(rect->GetRect(), 0);
    ASSERT_TRUE(tracker.Track(rect, &wnd, 60, 45, 0));
    // The element's outline in XOR with the light grey pen, no fill: three
    // frames drawn, the first two erased again.
    EXPECT_EQ(wnd.Count("SetROP2(7)"), 5u);
    EXPECT_EQ(wnd.Count("SelectPen(0,1,#C0C0C0)"), 5u);
    const std::vector<std::string> frames = { "RoundRect(20,25,120,75,0,0)", "RoundRect(20,25,120,75,0,0)",
                                              "RoundRect(30,30,130,80,0,0)", "RoundRect(30,30,130,80,0,0)",
                                              "RoundRect(40,35,140,85,0,0)" };
    std::vector<std::string> drawnFrames;
    for (const std::string& line : wnd.drawn)
        if (line.rfind("RoundRect(", 0) == 0)
            drawnFrames.push_back(line);
    EXPECT_EQ(drawnFrames, frames);
}

TEST(ShapeTracker, XorFeedbackLeavesTheImageAsItWasAfterACancel)
{
    Drawing d;
    CSvgElement* rect = d.Add(kindEllipse, 30, 30, 120, 90);
    QImage image = edittest::WhiteImage(220, 160);
    edittest::PaintOn(image, [&](CDC& dc) { rect->Draw(&dc); });
    const QImage before = image.copy();

    for (CSvgElement* element : { rect, static_cast<CSvgElement*>(nullptr) }) {
        ScriptedWindow wnd;
        wnd.image = &image;
        wnd.origin = { 10, 0 };
        wnd.Move(60, 60).Move(95, 40).Move(20, 100).Esc();
        CShapeTracker tracker(rect->GetRect(), element ? 0 : 2);
        EXPECT_FALSE(tracker.Track(element, &wnd, 75, 60, 0));
        EXPECT_TRUE(image == before) << (element ? "outline" : "frame");
    }

    // Ended normally, the last frame stays for the caller to repaint.
    ScriptedWindow wnd;
    wnd.image = &image;
    wnd.Move(90, 70).Up(90, 70);
    CShapeTracker tracker(rect->GetRect(), 0);
    EXPECT_TRUE(tracker.Track(rect, &wnd, 75, 60, 0));
    EXPECT_FALSE(image == before);
}

// ---- Through the tracking visitor ----

TEST(TrackVisitor, ShapeElementTakesTheTrackedRectangleNormalised)
{
    Drawing d;
    CSvgElement* rect = d.Add(kindRect, 10, 20, 110, 70);
    ScriptedWindow wnd;
    wnd.Move(100, 45).Up(150, 45); // the left handle past the right side
    CTrackVisitor visitor(&d.doc, &wnd, 12, 45, 0);
    EXPECT_TRUE(rect->Accept(visitor));
    EXPECT_EQ(rect->GetPoint1(), CPoint(110, 20));
    EXPECT_EQ(rect->GetPoint2(), CPoint(148, 70));
    ASSERT_FALSE(wnd.invalidated.empty());
    EXPECT_EQ(wnd.invalidated.back(), CRect(0, 10, 120, 80)) << "the old rectangle, 10 larger";
    ASSERT_FALSE(wnd.redrawn.empty());
    EXPECT_EQ(wnd.redrawn.back(), CRect(105, 15, 153, 75));

    ScriptedWindow still;
    still.Up(60, 45);
    CTrackVisitor click(&d.doc, &still, 60, 45, 0);
    EXPECT_FALSE(rect->Accept(click)) << "a click without a move changes nothing";
}

// ---- Line tracker ----

TEST(LineTracker, DragsAnEndTheMidpointOrTheSegment)
{
    struct Case { CPoint press; CPoint up; int snap; CPoint p1, p2; };
    const CPoint a(10, 10), b(100, 60);
    for (const Case c : {
             Case { { 10, 10 }, { 30, 40 }, 0, { 30, 40 }, { 100, 60 } },   // first end
             Case { { 101, 61 }, { 77, 53 }, 0, { 10, 10 }, { 77, 53 } },   // second end
             Case { { 55, 35 }, { 65, 40 }, 0, { 20, 15 }, { 110, 65 } },   // midpoint: the whole line
             Case { { 82, 50 }, { 84, 45 }, 0, { 12, 5 }, { 102, 55 } },    // on the segment: the whole line
             Case { { 101, 61 }, { 77, 53 }, 20, { 20, 20 }, { 80, 60 } },  // both points snap
         }) {
        ScriptedWindow wnd;
        wnd.origin = { -7, 3 };
        wnd.MoveL((c.press.x + c.up.x) / 2, (c.press.y + c.up.y) / 2).UpL(c.up.x, c.up.y);
        CLineTracker tracker(a, b);
        ASSERT_TRUE(tracker.Track(&wnd, c.press.x, c.press.y, c.snap));
        EXPECT_FALSE(tracker.WasCancelled());
        EXPECT_EQ(tracker.GetPoint1(), c.p1) << c.press.x << "," << c.press.y;
        EXPECT_EQ(tracker.GetPoint2(), c.p2) << c.press.x << "," << c.press.y;
        EXPECT_FALSE(tracker.IsTracking());
    }
}

TEST(LineTracker, CancelRestoresThePointsAndStillReportsTrue)
{
    for (bool byEsc : { true, false }) {
        ScriptedWindow wnd;
        wnd.Move(50, 50);
        byEsc ? wnd.Esc() : wnd.RightDown();
        CLineTracker tracker({ 10, 10 }, { 100, 60 });
        EXPECT_TRUE(tracker.Track(&wnd, 10, 10, 0));
        EXPECT_TRUE(tracker.WasCancelled());
        EXPECT_EQ(tracker.GetPoint1(), CPoint(10, 10));
        EXPECT_EQ(tracker.GetPoint2(), CPoint(100, 60));
        ASSERT_EQ(wnd.redrawn.size(), 1u);
        EXPECT_EQ(wnd.redrawn[0], CRect(0, 0, kCanvasSize, kCanvasSize)) << "the whole view";
    }
}

TEST(LineTracker, StartsOnlyOnTheLineAndWithTheCaptureFree)
{
    ScriptedWindow wnd;
    wnd.Up(50, 50);
    CLineTracker tracker({ 10, 10 }, { 100, 60 });
    EXPECT_FALSE(tracker.Track(&wnd, 50, 10, 0));
    wnd.captureElsewhere = true;
    EXPECT_FALSE(tracker.Track(&wnd, 10, 10, 0));
    EXPECT_EQ(wnd.captures, 0);
    EXPECT_EQ(wnd.events.size(), 1u);
}

TEST(LineTracker, CursorIsTheCrossOverAnEndAndTheMoveCursorOnTheLine)
{
    ScriptedWindow wnd;
    CLineTracker tracker({ 10, 10 }, { 100, 60 });
    struct Case { CPoint at; bool set; CursorShape cursor; };
    for (const Case c : { Case { { 11, 9 }, true, CursorShape::cross }, { { 100, 60 }, true, CursorShape::cross },
                          { { 55, 35 }, true, CursorShape::sizeAll }, { { 82, 50 }, true, CursorShape::sizeAll },
                          { { 50, 10 }, false, CursorShape::arrow } }) {
        wnd.cursor = CursorShape::arrow;
        wnd.cursorPos = c.at;
        EXPECT_EQ(tracker.SetCursor(&wnd, HTCLIENT), c.set);
        EXPECT_EQ(wnd.cursor, c.cursor);
    }
}

TEST(LineTracker, FeedbackInvertsAndIsRemovedAfterACancel)
{
    QImage image = edittest::WhiteImage(160, 120);
    const QImage before = image.copy();
    ScriptedWindow wnd;
    wnd.image = &image;
    wnd.Move(40, 40).Move(90, 20).Esc();
    CLineTracker tracker({ 10, 10 }, { 100, 60 });
    EXPECT_TRUE(tracker.Track(&wnd, 55, 35, 0));
    EXPECT_TRUE(image == before);

    // A finished drag leaves its last line, black dots on white.
    wnd.Move(40, 40).Up(40, 40);
    EXPECT_TRUE(tracker.Track(&wnd, 55, 35, 0));
    int black = 0;
    for (int x = 0; x < image.width(); ++x)
        black += (image.pixel(x, 15 + (x + 5) * 50 / 90) & 0xFFFFFF) == 0;
    EXPECT_GT(black, 20);
}

TEST(TrackVisitor, LineTakesTheTrackedPointsAndRepaintsBothAreas)
{
    Drawing d;
    auto* line = d.Add<CSvgLine>(kindLine, 10, 10, 100, 60);
    ScriptedWindow wnd;
    wnd.Up(200, 10);
    CTrackVisitor visitor(&d.doc, &wnd, 100, 60, 0);
    EXPECT_TRUE(line->Accept(visitor));
    EXPECT_EQ(line->GetPoint2(), CPoint(200, 10));
    ASSERT_EQ(wnd.invalidated.size(), 2u);
    EXPECT_EQ(wnd.invalidated[0], CRect(-15, -15, 125, 85));
    EXPECT_EQ(wnd.invalidated[1], CRect(-15, -15, 225, 35));

    ScriptedWindow cancel;
    cancel.Move(300, 300).Esc();
    CTrackVisitor cancelled(&d.doc, &cancel, 200, 10, 0);
    EXPECT_FALSE(line->Accept(cancelled)) << "a cancelled drag changes nothing";
    EXPECT_EQ(line->GetPoint2(), CPoint(200, 10));

    CTrackVisitor offLine(&d.doc, &cancel, 150, 150, 0);
    EXPECT_FALSE(line->Accept(offLine));
}

// ---- Connector tracker ----

namespace {

// Two rectangles side by side and a free connector below them.
struct ConnectorScene : Drawing {
    CSvgElement* a = Add(kindRect, 100, 100, 200, 160);
    CSvgElement* b = Add(kindRect, 300, 100, 400, 160);
    CSvgConnector* connector = Add<CSvgConnector>(kindConnector, 50, 250, 60, 200);

    // Drags an end of the connector from press, through the moves, to up.
    bool Drag(ScriptedWindow& wnd, CPoint press, std::vector<CPoint> moves, CPoint up, int snap = 0)
    {
        for (CPoint p : moves)
            wnd.MoveL(p.x, p.y);
        wnd.UpL(up.x, up.y);
        CTrackVisitor visitor(&doc, &wnd, press.x, press.y, snap);
        return connector->Accept(visitor);
    }
};

} // namespace

TEST(ConnectorTracker, DroppedEndSnapsToTheNearestPointAndAttaches)
{
    ConnectorScene s;
    ScriptedWindow wnd;
    wnd.origin = { 20, 30 };
    EXPECT_TRUE(s.Drag(wnd, { 60, 200 }, { { 120, 180 }, { 190, 150 } }, { 196, 157 }));
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(200, 160));
    EXPECT_EQ(s.connector->GetEnd(), s.a);
    EXPECT_EQ(s.connector->GetEndIndex(), 2);
    EXPECT_EQ(s.connector->GetStart(), nullptr);

    // The first end onto the other rectangle, snapped to the grid first.
    ScriptedWindow again;
    EXPECT_TRUE(s.Drag(again, { 50, 250 }, {}, { 309, 128 }, 20));
    EXPECT_EQ(s.connector->GetPoint1(), CPoint(300, 130)) << "(300, 120) snapped, nearest to the left middle";
    EXPECT_EQ(s.connector->GetStart(), s.b);
    EXPECT_EQ(s.connector->GetStartIndex(), 4);

    // Moving the attached element drags the end along.
    s.selection.AddElement(s.a);
    s.selection.MoveBy(&wnd, 20, 0, true);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(220, 160));
    EXPECT_EQ(s.connector->GetPoint1(), CPoint(300, 130));
}

TEST(ConnectorTracker, EndDroppedOnEmptyCanvasIsFreed)
{
    ConnectorScene s;
    s.connector->SetEnd(s.a, 2);
    ScriptedWindow wnd;
    EXPECT_TRUE(s.Drag(wnd, { 60, 200 }, { { 150, 130 } }, { 250, 300 }));
    EXPECT_EQ(s.connector->GetEnd(), nullptr);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(250, 300));
    s.selection.AddElement(s.a);
    s.selection.MoveBy(&wnd, 0, 40, true);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(250, 300)) << "a free end follows nothing";
}

TEST(ConnectorTracker, CancelKeepsTheAttachment)
{
    ConnectorScene s;
    s.connector->SetPoints(50, 250, 200, 160);
    s.connector->SetEnd(s.a, 2);
    for (bool byEsc : { true, false }) {
        ScriptedWindow wnd;
        wnd.MoveL(350, 130);
        byEsc ? wnd.Esc() : wnd.RightDown();
        CTrackVisitor visitor(&s.doc, &wnd, 200, 160, 0);
        EXPECT_FALSE(s.connector->Accept(visitor));
        EXPECT_EQ(s.connector->GetEnd(), s.a);
        EXPECT_EQ(s.connector->GetEndIndex(), 2);
        EXPECT_EQ(s.connector->GetPoint2(), CPoint(200, 160));
    }
}

TEST(ConnectorTracker, OnlyTheEndsStartADrag)
{
    ConnectorScene s;
    s.connector->SetPoints(0, 0, 100, 0);
    ScriptedWindow wnd;
    wnd.Up(10, 10);
    CConnectorTracker tracker(&s.doc, s.connector);
    tracker.SetPoints(0, 0, 100, 0);
    EXPECT_FALSE(tracker.Track(&wnd, 50, 0, 0)) << "the midpoint";
    EXPECT_FALSE(tracker.Track(&wnd, 70, 1, 0)) << "the segment";
    EXPECT_EQ(wnd.captures, 0);

    wnd.cursorPos = { 50, 0 };
    EXPECT_FALSE(tracker.SetCursor(&wnd, HTCLIENT));
    wnd.cursorPos = { 101, -2 };
    EXPECT_TRUE(tracker.SetCursor(&wnd, HTCLIENT));
    EXPECT_EQ(wnd.cursor, CursorShape::connector);
}

TEST(ConnectorTracker, TargetIsTheTopmostElementOtherThanTheConnector)
{
    ConnectorScene s;
    CSvgElement* over = s.Add(kindEllipse, 150, 120, 250, 200); // above a, overlapping it
    ScriptedWindow wnd;
    EXPECT_TRUE(s.Drag(wnd, { 60, 200 }, {}, { 170, 140 }));
    EXPECT_EQ(s.connector->GetEnd(), over);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(150, 120));

    // Over nothing but the connector's own line: no target.
    s.connector->SetPoints(500, 500, 600, 500);
    ScriptedWindow own;
    EXPECT_TRUE(s.Drag(own, { 600, 500 }, {}, { 550, 501 }));
    EXPECT_EQ(s.connector->GetEnd(), nullptr);
    EXPECT_EQ(s.connector->GetPoint2(), CPoint(550, 501));
}

TEST(ConnectorTracker, HighlightIsDrawnOncePerTargetAndErased)
{
    ConnectorScene s;
    ScriptedWindow wnd;
    // Onto a, straight onto b, off both, onto b again, released over b.
    s.Drag(wnd, { 60, 200 }, { { 150, 130 }, { 350, 130 }, { 250, 250 }, { 360, 140 } }, { 360, 140 });
    EXPECT_EQ(wnd.Count("SelectPen(0,1,#E1E100)"), 6u) << "three highlights, each drawn twice";
    // The crosses of b's nine points, each pass.
    EXPECT_EQ(wnd.Count("MoveTo(298,100)"), 4u);

    // Drawn on an image, the highlights and lines all go after a cancel.
    QImage image = edittest::WhiteImage(450, 320);
    edittest::PaintOn(image, [&](CDC& dc) { s.doc.Draw(&dc); });
    const QImage before = image.copy();
    ScriptedWindow onImage;
    onImage.image = &image;
    onImage.Move(150, 130).Move(350, 130).Move(360, 140).Esc();
    CTrackVisitor visitor(&s.doc, &onImage, s.connector->GetPoint2().x, s.connector->GetPoint2().y, 0);
    s.connector->Accept(visitor);
    EXPECT_TRUE(image == before);
}

TEST(ConnectorTracker, DrawsRoundEndHandles)
{
    CRecordingDC dc;
    CConnectorTracker(CPoint(10, 20), CPoint(60, 200)).Draw(&dc);
    const std::vector<std::string> expected = {
        "SaveDC()", "SelectPen(0,2,#C00000)", "SelectBrush(#FFFFFF)", "Ellipse(7,17,15,25)", "Ellipse(57,197,65,205)",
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
    ScriptedWindow wnd;
    wnd.origin = { 5, 5 };

    EXPECT_EQ(rect->GetTrackerRect(), CRect(9, 19, 41, 51));
    struct Case { CSvgElement* element; CPoint at; bool set; CursorShape cursor; };
    for (const Case c : { Case { rect, { 12, 22 }, true, CursorShape::sizeNWSE },
                          { rect, { 25, 35 }, true, CursorShape::sizeAll },
                          { line, { 100, 100 }, true, CursorShape::cross },
                          { line, { 150, 125 }, true, CursorShape::sizeAll },
                          { connector, { 400, 350 }, true, CursorShape::connector },
                          { connector, { 350, 325 }, false, CursorShape::arrow } }) {
        wnd.cursor = CursorShape::arrow;
        wnd.cursorPos = { c.at.x - 5, c.at.y - 5 };
        EXPECT_EQ(c.element->SetTrackerCursor(&wnd, HTCLIENT), c.set) << c.at.x;
        EXPECT_EQ(wnd.cursor, c.cursor) << c.at.x;
        EXPECT_FALSE(c.element->SetTrackerCursor(&wnd, 0));
    }

    CRecordingDC dc;
    rect->DrawTracker(&dc);
    EXPECT_EQ(dc.CountCalls("Rectangle("), 8u) << "a 30 x 30 shape shows all eight handles";
    dc.Clear();
    connector->DrawTracker(&dc);
    EXPECT_EQ(dc.CountCalls("Ellipse("), 2u);
    EXPECT_EQ(dc.CountCalls("Rectangle("), 0u);
}
