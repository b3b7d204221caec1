// The creation-drag record: snapping, the square constraint, the entered
// points, and the outline each kind draws as feedback.
#include "editing/DragOutline.h"
#include "model/SvgElement.h"
#include "support/RecordingDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DragOutlineTest, SnapsAndConstrainsThePointer)
{
    CDragOutline drag;
    drag.Begin(29, 31, 20, kindRect);
    EXPECT_EQ(drag.GetStart(), CPoint(20, 40));
    EXPECT_EQ(drag.GetEnd(), CPoint(20, 40));
    EXPECT_EQ(drag.GetPoints(), std::vector<CPoint>({ { 20, 40 } }));
    EXPECT_EQ(drag.SnapPoint(30, -30), CPoint(40, -20));

    // The diagonal through the anchor, at the smaller distance.
    drag.Begin(100, 100, 0, kindEllipse);
    EXPECT_EQ(drag.ConstrainSquare(110, 80), CPoint(110, 110));
    EXPECT_EQ(drag.ConstrainSquare(70, 90), CPoint(90, 90));
    EXPECT_EQ(drag.ConstrainSquare(130, 150), CPoint(130, 130));

    // A constrained drag; the points entered are the raw ones, snapped.
    drag.DragTo(110, 80, true);
    EXPECT_EQ(drag.GetEnd(), CPoint(110, 110));
    drag.AddPoint(110, 80);
    EXPECT_EQ(drag.GetPoints().back(), CPoint(110, 80));
    // Far out, the arithmetic does not wrap.
    drag.Begin(2147483000, 0, 0, kindRect);
    EXPECT_EQ(drag.ConstrainSquare(-2147483000, 0), CPoint(2147483000, 0));
}

TEST(DragOutlineTest, EachKindDrawsItsOutlineWithADottedFeedbackPen)
{
    struct Case {
        int kind;
        std::vector<std::string> figure;
    };
    const Case cases[] = {
        { kindLine, { "MoveTo(10,10)", "LineTo(50,30)" } },
        { kindConnector, { "MoveTo(10,10)", "LineTo(50,30)" } },
        { kindEllipse, { "Ellipse(10,10,50,30)" } },
        { kindPolygon, { "Polyline(10,10 40,10 50,30 10,10)" } },
        { kindArc, { "PolyBezier(10,10 40,10 50,30 50,30)" } },
        { kindChord,
          { "BeginPath()", "MoveTo(10,10)", "PolyBezierTo(40,10 50,30 50,30)", "CloseFigure()", "EndPath()",
            "StrokePath()" } },
        { kindPointer, { "Rectangle(10,10,50,30)" } },
        { kindRect, { "Rectangle(10,10,50,30)" } },
        { kindText, { "Rectangle(10,10,50,30)" } },
        { kindActor, { "Rectangle(10,10,50,30)" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CDragOutline drag;
        drag.Begin(10, 10, 0, c.kind);
        drag.AddPoint(40, 10);
        drag.m_ptEnd = { 50, 30 };
        CRecordingDC dc;
        drag.DrawOutline(&dc);
        std::vector<std::string> expected { "SelectPen(2,0,#202020)", "SelectBrush(null)" };
        expected.insert(expected.end(), c.figure.begin(), c.figure.end());
        // Then the previous brush and pen come back; no raster operation.
        const std::vector<std::string>& calls = dc.Calls();
        ASSERT_EQ(calls.size(), expected.size() + 2);
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(expected.size())), expected);
        EXPECT_EQ(calls.back(), "SelectPen(0,1,#000000)");
        EXPECT_EQ(dc.CountCalls("SetROP2("), 0u);
        // The area it covers holds every point it is drawn through.
        const CRect bounds = drag.GetOutlineBounds();
        for (const CPoint p : { CPoint(10, 10), CPoint(40, 10), CPoint(50, 30) })
            EXPECT_TRUE(bounds.PtInRect(p) && bounds.PtInRect({ p.x + 1, p.y + 1 }));
    }
}

} // namespace
