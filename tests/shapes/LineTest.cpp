// Lines: arrow head geometry, the SVG and stored forms, hit-testing and the
// line's own geometry rules.
#include "shapes/LineTracker.h"
#include "platform/Archive.h"
#include "support/RecordingDC.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The casts rest on CreateElement giving a CSvgLine with a CSvgShapeLine for kindLine, which
// MakesLinesAndConnectorsWithLineShapes checks. By default the mode asks for no heads, so the
// block style has no visible effect until a mode is set.
std::unique_ptr<CSvgLine> MakeLine(int x1, int y1, int x2, int y2, int mode = arrowNone, int style = arrowBlock)
{
    std::unique_ptr<CSvgElement> element = CreateElement(kindLine);
    element->SetPoints(x1, y1, x2, y2);
    auto* shape = static_cast<CSvgShapeLine*>(element->GetShape());
    shape->SetArrowMode(mode);
    shape->SetArrowStyle(style);
    return std::unique_ptr<CSvgLine>(static_cast<CSvgLine*>(element.release()));
}

// The cast is unchecked, so this is for elements known to have a line shape, which includes
// connectors as well as lines.
CSvgShapeLine* LineShape(CSvgElement& element)
{
    return static_cast<CSvgShapeLine*>(element.GetShape());
}

// Points are written as x,y and separated by single spaces, for example "100,0 85,-5", so expected
// heads can stand in the tables as plain text.
std::string PointsText(const std::vector<CPoint>& points)
{
    std::string text;
    for (const CPoint& p : points) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    return text;
}

} // namespace

// P0 is the tip, except for the crow's foot. On a shaft running right to (100,0) the wings lie 15
// back and 5 to each side, at (85,-5) and (85,5). P2 varies by style: 28 back at 72 for the
// diamond, 10 back at 90 for arrowHead. The crow's foot starts 16 back and spreads by 7 at the
// line's end.
TEST(ArrowHead, WorkedHeadsAndDegenerateShafts)
{
    struct Case {
        int x1, y1, x2, y2, style;
        const char* points; // P0 P1 P2 P3 as computed
    };
    const Case cases[] = {
        { 0, 0, 100, 0, arrowBlock, "100,0 85,-5 85,5 85,5" },
        { 0, 0, 100, 0, arrowBlades, "100,0 85,-5 84,0 85,5" },
        { 0, 0, 100, 0, arrowHead, "100,0 85,-5 90,0 85,5" },
        { 0, 0, 100, 0, arrowDiamond, "100,0 85,-5 72,0 85,5" },
        { 0, 0, 100, 0, arrowCrowsFoot, "84,0 100,-7 84,0 100,7" },
        { 0, 0, 0, 100, arrowBlock, "0,100 5,85 -5,85 -5,85" },
        // Zero length: the shaft is taken to come from the right.
        { 5, 5, 5, 5, arrowBlock, "5,5 20,10 20,0 20,0" },
    };
    for (const Case& c : cases) {
        CSvgArrowHead head;
        head.Compute(c.x1, c.y1, c.x2, c.y2, c.style);
        const auto& pt = head.GetPoints();
        EXPECT_EQ(PointsText({ pt.begin(), pt.end() }), c.points) << "style " << c.style << " tip " << c.x2 << "," << c.y2;
    }
}

// Block and diamond use the four points as a closed polygon. Blades and crow's foot are two
// strokes from P0 to P1 and from P0 to P3, and leave P2 out. A style outside the known ones gives
// neither SVG nor drawing calls.
TEST(ArrowHead, SvgAndDrawingPerStyle)
{
    struct Case {
        int style;
        const char* svg;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        { arrowBlock, "\r\n\t\t<polygon points='100,0 85,-5 85,5 85,5' />", { "Polygon(100,0 85,-5 85,5 85,5)" } },
        { arrowDiamond, "\r\n\t\t<polygon points='100,0 85,-5 72,0 85,5' />", { "Polygon(100,0 85,-5 72,0 85,5)" } },
        { arrowBlades,
          "\r\n\t\t<line x1='100' y1='0' x2='85' y2='-5' />\r\n\t\t<line x1='100' y1='0' x2='85' y2='5' />",
          { "MoveTo(100,0)", "LineTo(85,-5)", "MoveTo(100,0)", "LineTo(85,5)" } },
        { arrowCrowsFoot,
          "\r\n\t\t<line x1='84' y1='0' x2='100' y2='-7' />\r\n\t\t<line x1='84' y1='0' x2='100' y2='7' />",
          { "MoveTo(84,0)", "LineTo(100,-7)", "MoveTo(84,0)", "LineTo(100,7)" } },
        { 5, "", { } },
        { -1, "", { } },
    };
    for (const Case& c : cases) {
        CSvgArrowHead head;
        EXPECT_EQ(head.GetSvg(0, 0, 100, 0, c.style, 2), c.svg) << "style " << c.style;
        CRecordingDC dc;
        head.Draw(&dc, 0, 0, 100, 0, c.style);
        EXPECT_EQ(dc.Calls(), c.calls) << "style " << c.style;
    }
}

// The end head is written before the start head, both inside the line's group so they inherit its
// stroke and fill. The start head is computed with the shaft reversed: its tip is (0,0) and its
// wings lie at x = 15. An unknown style leaves the bare line, whatever the mode.
TEST(LineShape, SvgTextPerArrowMode)
{
    const std::string group = "\r\n\t\t<g stroke='#000000' stroke-width='1'  fill='#000000'>"
                              "\r\n\t\t\t<line x1='0' y1='0' x2='100' y2='0'/>";
    const std::string endHead = "\r\n\t\t\t<polygon points='100,0 85,-5 85,5 85,5' />";
    const std::string startHead = "\r\n\t\t\t<polygon points='0,0 15,5 15,-5 15,-5' />";
    const std::string close = "\r\n\t\t</g>";
    struct Case {
        int mode, style;
        std::string svg;
    };
    const Case cases[] = {
        { arrowNone, arrowBlock, group + close },
        { arrowAtEnd, arrowBlock, group + endHead + close },
        { arrowAtStart, arrowBlock, group + startHead + close },
        { arrowBoth, arrowBlock, group + endHead + startHead + close },
        { arrowBoth, 7, group + close },
    };
    for (const Case& c : cases) {
        auto line = MakeLine(0, 0, 100, 0, c.mode, c.style);
        EXPECT_EQ(LineShape(*line)->GetSvgPlaced(0, 0, 100, 0, 2), c.svg) << "mode " << c.mode;
    }

    // The element wraps it in its group.
    auto line = MakeLine(0, 0, 100, 0);
    // The element's own tag takes one tab and its shape one more, which is why the shape text
    // above was built with two.
    EXPECT_EQ(line->GetSvg(1), "\r\n\t<g>" + group + close + "\r\n\t</g>");
}

// Writing SVG changes the shape: when the mode has a head at the start, the current arrow style is
// copied into the start style, which is then stored. The order matters, as storing before writing
// SVG would still give 0.
TEST(LineShape, WritingSvgTakesTheStartArrowStyleIntoTheStoredForm)
{
    auto withStart = MakeLine(0, 0, 100, 0, arrowAtStart, arrowDiamond);
    auto endOnly = MakeLine(0, 0, 100, 0, arrowAtEnd, arrowDiamond);
    EXPECT_EQ(LineShape(*withStart)->GetStartArrowStyle(), 0);
    withStart->GetSvg(1);
    endOnly->GetSvg(1);
    EXPECT_EQ(LineShape(*withStart)->GetStartArrowStyle(), arrowDiamond);
    EXPECT_EQ(LineShape(*endOnly)->GetStartArrowStyle(), 0);

    // The last word of the shape's fields, before the line's class tag.
    const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(withStart.get()); });
    // Guards the subtraction from end() below: the slice is four bytes of start style plus the
    // two-byte class tag.
    ASSERT_GE(stored.size(), 6u);
    EXPECT_EQ(Bytes(stored.end() - 6, stored.end()), Dword(arrowDiamond) + Hex("01 80"));
}

// Heads get a solid pen of width 1, so a wide or dashed line does not distort them. The line's own
// pen is selected again afterwards, and at the end the device's earlier pen and brush are put
// back.
TEST(LineShape, DrawsHeadsWithAThinSolidPenInTheLineColour)
{
    auto line = MakeLine(0, 0, 100, 0, arrowBoth, arrowBlock);
    kvPen* pen = LineShape(*line)->GetPen();
    pen->SetStyle(PS_DASH);
    pen->SetWidth(5);
    pen->SetColour(RGB(255, 0, 0));
    CRecordingDC dc;
    line->Draw(&dc);
    const std::vector<std::string> expected = {
        "SelectPen(1,5,#FF0000)", "SelectBrush(#000000)", "MoveTo(0,0)", "LineTo(100,0)",
        "SelectPen(0,1,#FF0000)", "Polygon(100,0 85,-5 85,5 85,5)", "Polygon(0,0 15,5 15,-5 15,-5)",
        "SelectPen(1,5,#FF0000)", "SelectPen(0,1,#000000)", "SelectBrush(#FFFFFF)",
    };
    EXPECT_EQ(dc.Calls(), expected);

    // An invisible line still shows its heads.
    pen->SetWidth(0);
    dc.Clear();
    line->Draw(&dc);
    EXPECT_EQ(dc.Calls().at(0), "SelectPen(5,0,#000000)");
    EXPECT_EQ(dc.Calls().at(4), "SelectPen(0,1,#FF0000)");
}

// Spells out the stored bytes in full, so a change in field order or size shows up. The tail holds
// mode 3, style 2 and start style 0, the latter because no SVG was written first. Tags 03 80 and
// 01 80 refer back to the shape's class and the line's class.
TEST(LineStoredForm, IsExactAndReadsBack)
{
    auto line = MakeLine(10, 20, 110, 70, arrowBoth, arrowHead);
    const Bytes expected = ClassRecord("CSvgLine") + Hex("00 00 00") + Dword(10) + Dword(20) + Dword(110) + Dword(70)
        + ClassRecord("CSvgShapeLine") + Hex("03 80")
        + Hex("0000000000000000 000000000000F03F 0000000000000000 000000000000F03F")
        + Hex("00000000") + ClassRecord("kvPen") + Hex("01000000 00000000")
        + Hex("00000000") + ClassRecord("kvBrush") + Hex("00000000 01000000")
        + Hex("0000 0000") + Hex("03 80") + Dword(3) + Dword(2) + Dword(0) + Hex("01 80");
    const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(line.get()); });
    EXPECT_EQ(stored, expected);

    CMemFile file(stored);
    CArchive ar(file, CArchive::load);
    auto loaded = ar.ReadOwned<CSvgElement>();
    ASSERT_TRUE(loaded && loaded->IsKindOf(RUNTIME_CLASS(CSvgLine)));
    EXPECT_EQ(loaded->GetPoint1(), CPoint(10, 20));
    EXPECT_EQ(loaded->GetPoint2(), CPoint(110, 70));
    ASSERT_TRUE(loaded->GetShape()->IsKindOf(RUNTIME_CLASS(CSvgShapeLine)));
    EXPECT_EQ(LineShape(*loaded)->GetArrowMode(), arrowBoth);
    EXPECT_EQ(LineShape(*loaded)->GetArrowStyle(), arrowHead);
    EXPECT_EQ(loaded->GetShape()->GetOwner(), loaded.get());
    // Storing what was loaded must give the original bytes again, which shows that reading loses
    // nothing.
    EXPECT_EQ(Store([&](CArchive& out) { out.WriteObject(loaded.get()); }), expected);
}

// Lines and connectors share the shape class and differ in the element class. Their brush starts
// out black and filled, unlike the white of other shapes, so arrow heads come out solid.
TEST(LineFactory, MakesLinesAndConnectorsWithLineShapes)
{
    for (int kind : { kindLine, kindConnector }) {
        auto element = CreateElement(kind);
        const CRuntimeClass* expected = kind == kindLine ? RUNTIME_CLASS(CSvgLine) : RUNTIME_CLASS(CSvgConnector);
        EXPECT_EQ(element->GetRuntimeClass(), expected);
        ASSERT_NE(element->GetShape(), nullptr);
        EXPECT_EQ(element->GetShape()->GetRuntimeClass(), RUNTIME_CLASS(CSvgShapeLine));
        EXPECT_EQ(element->GetShape()->GetOwner(), element.get());
        EXPECT_EQ(element->GetShape()->GetBrush()->GetColour(), 0u);
        EXPECT_TRUE(element->GetShape()->GetBrush()->IsFilled());
        EXPECT_EQ(LineShape(*element)->GetArrowMode(), arrowNone);
    }
    // Files record the connector as derived from the element base.
    EXPECT_FALSE(CreateElement(kindConnector)->IsKindOf(RUNTIME_CLASS(CSvgLine)));
}

TEST(LineGeometry, WidthHeightTrackerRectAndMoves)
{
    auto line = MakeLine(50, 10, 20, 40);
    // SetWidth moves the point further right and leaves the other: 20 + 100 puts the first point
    // at 120. SetHeight does the same with the lower point, here the second, at 10 + 100 = 110.
    line->SetWidth(100);
    EXPECT_EQ(line->GetPoint1(), CPoint(120, 10));
    EXPECT_EQ(line->GetPoint2(), CPoint(20, 40));
    line->SetHeight(100); // the second point is lower
    EXPECT_EQ(line->GetPoint2(), CPoint(20, 110));

    auto level = MakeLine(30, 30, 30, 30);
    level->SetWidth(5);
    level->SetHeight(7);
    EXPECT_EQ(level->GetPoint1(), CPoint(35, 37)); // the first point when equal
    EXPECT_EQ(level->GetPoint2(), CPoint(30, 30));

    auto tracked = MakeLine(50, 10, 20, 40);
    // The rectangle is sorted and widened by 25 on each side: 20 - 25 = -5, 10 - 25 = -15, 50 + 25
    // = 75 and 40 + 25 = 65.
    EXPECT_EQ(tracked->GetTrackerRect(), CRect(-5, -15, 75, 65));
    tracked->MoveBy(5, -5);
    // GetRect keeps the order of the points, so its left edge may lie right of its right edge.
    // MoveBy shifts both points, MoveEndBy just the second.
    EXPECT_EQ(tracked->GetRect(), CRect(55, 5, 25, 35));
    tracked->MoveEndBy(1, 2);
    EXPECT_EQ(tracked->GetRect(), CRect(55, 5, 26, 37));
}

// Up to 2 units off the line still counts as a hit and 3 does not. At x = 30 the sloped line is at
// y = 15, so 17 hits; at x = 60 it is at 30, so 33 misses. The handles reach further than the
// line, and where both ends coincide the start is reported.
TEST(LineHitTest, TrackerCodesBySlopeRuleAndHandles)
{
    struct Case {
        CPoint p1, p2, at;
        int code;
    };
    const Case cases[] = {
        { { 0, 0 }, { 100, 50 }, { 30, 17 }, CLineTracker::hitSegment },  // 2 off the line
        { { 0, 0 }, { 100, 50 }, { 60, 33 }, CLineTracker::hitNothing },  // 3 off the line
        { { 0, 0 }, { 100, 50 }, { 50, 45 }, CLineTracker::hitNothing },  // 20 beside it
        { { 0, 0 }, { 100, 50 }, { 103, 47 }, CLineTracker::hitEnd },
        { { 0, 0 }, { 100, 50 }, { -3, 3 }, CLineTracker::hitStart },
        { { 0, 0 }, { 100, 50 }, { 104, 50 }, CLineTracker::hitEnd },     // 4 beside the end's handle
        { { 0, 0 }, { 100, 50 }, { 108, 50 }, CLineTracker::hitNothing }, // past its reach
        { { 0, 0 }, { 100, 100 }, { 53, 47 }, CLineTracker::hitMiddle },  // not drawn, but hittable
        { { 10, 0 }, { 10, 100 }, { 12, 60 }, CLineTracker::hitSegment },
        { { 10, 0 }, { 10, 100 }, { 13, 60 }, CLineTracker::hitNothing },
        { { 0, 10 }, { 100, 10 }, { 60, 8 }, CLineTracker::hitSegment },
        // Zero length: the end handle's square and its reach, 7 units
        // around the point.
        { { 5, 5 }, { 5, 5 }, { 12, 1 }, CLineTracker::hitStart },
        { { 5, 5 }, { 5, 5 }, { 13, 1 }, CLineTracker::hitNothing },
        { { 5, 5 }, { 5, 5 }, { 8, 5 }, CLineTracker::hitStart },
    };
    for (const Case& c : cases) {
        const CLineTracker tracker(c.p1, c.p2);
        EXPECT_EQ(tracker.HitTest(c.at.x, c.at.y), c.code) << c.at.x << "," << c.at.y;
        // The element answers yes or no from the same rules, so any code other than hitNothing
        // must count as a hit.
        auto line = MakeLine(c.p1.x, c.p1.y, c.p2.x, c.p2.y);
        EXPECT_EQ(line->HitTest(c.at.x, c.at.y), c.code != CLineTracker::hitNothing) << c.at.x << "," << c.at.y;
    }
    // Far-out points do not overflow.
    const CLineTracker far({ 2147483647, -2147483647 - 1 }, { -2147483647 - 1, 2147483647 });
    EXPECT_EQ(far.HitTest(10, -10), CLineTracker::hitSegment);
    // Both ends sit at the largest int, where adding a handle's reach to the coordinate would
    // overflow.
    EXPECT_TRUE(MakeLine(2147483647, 0, 2147483647, 0)->HitTest(2147483646, 0));
}

// Each handle is a 7-unit square around its point: 10 - 3 = 7 to 10 + 4 = 14, as the right and
// bottom edges are exclusive. The middle has no handle, although a hit there is recognised. Saving
// and restoring the device keeps the dotted pen from leaking to the caller.
TEST(LineTracker, DrawsEndHandlesAndADottedLine)
{
    auto line = MakeLine(10, 20, 30, 40);
    CRecordingDC dc;
    line->DrawTracker(&dc);
    const std::vector<std::string> expected = {
        "SaveDC()", "Rectangle(7,17,14,24)", "Rectangle(27,37,34,44)", "SelectPen(2,0,#000000)",
        "MoveTo(10,20)", "LineTo(30,40)", "RestoreDC(-1)",
    };
    EXPECT_EQ(dc.Calls(), expected);
}

// The copy has the same class and look but its own shape, owned by the copy. Changing the copy's
// arrow style must leave the original's alone, which a shared shape would not.
TEST(LineClone, IsAnIndependentLine)
{
    auto line = MakeLine(1, 2, 3, 4, arrowAtEnd, arrowDiamond);
    auto copy = line->Clone();
    ASSERT_TRUE(copy && copy->GetRuntimeClass() == RUNTIME_CLASS(CSvgLine));
    EXPECT_EQ(copy->GetSvg(1), line->GetSvg(1));
    EXPECT_EQ(copy->GetShape()->GetOwner(), copy.get());
    EXPECT_EQ(line->GetShape()->GetOwner(), line.get());
    LineShape(*copy)->SetArrowStyle(arrowBlades);
    EXPECT_EQ(LineShape(*line)->GetArrowStyle(), arrowDiamond);
}
