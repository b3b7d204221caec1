// The creation-drag record: snapping, the square constraint, the entered
// points, and the XOR outline each kind draws.
#include "editing/DragOutline.h"
#include "editing/support/ScriptedWindow.h"
#include "model/SvgElement.h"
#include "platform/RecordingDC.h"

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
    edittest::ScriptedWindow wnd;
    drag.DragTo(&wnd, 110, 80, true);
    EXPECT_EQ(drag.GetEnd(), CPoint(110, 110));
    drag.AddPoint(110, 80);
    EXPECT_EQ(drag.GetPoints().back(), CPoint(110, 80));
    // Far out, the arithmetic does not wrap.
    drag.Begin(2147483000, 0, 0, kindRect);
    EXPECT_EQ(drag.ConstrainSquare(-2147483000, 0), CPoint(2147483000, 0));
}

TEST(DragOutlineTest, EachKindDrawsItsOutlineInXorWithADottedPen)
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
        drag.DrawXor(&dc);
        std::vector<std::string> expected { "SetROP2(7)", "SelectPen(2,0,#FF00FF)", "SelectBrush(null)" };
        expected.insert(expected.end(), c.figure.begin(), c.figure.end());
        // Then the previous brush, pen and mode come back.
        const std::vector<std::string>& calls = dc.Calls();
        ASSERT_EQ(calls.size(), expected.size() + 3);
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(expected.size())), expected);
        EXPECT_EQ(calls.back(), "SetROP2(13)");
    }
}

} // namespace
