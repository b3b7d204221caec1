// The recording surface: its log lines, its state and its fixed metrics.
#include "platform/MeasuringDC.h"
#include "support/RecordingDC.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

// Drives a device context that writes each drawing call down as a line of text, and compares those
// lines, the state it tracks and the sizes it reports with exact values. The first four tests work
// on surfaces of their own, so neither log nor state carries over between them. The last one goes
// through the process-wide factory that CreateMeasuringDC uses, and leaves the recording surface
// installed there.
TEST(RecordingDC, LogsOneLinePerCall)
{
    CRecordingDC dc;
    // The size is in tenths of a point: 11 pt at 96 dots per inch is 14.67, logged as the rounded
    // negative height -15.
    LOGFONT font = CreatePointFont(110, "Arial");
    font.lfWeight = FW_BOLD;
    // Polygon takes only the first three by its count; PolyBezier needs all four, a start plus one
    // group of three.
    const CPoint points[] { { 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 } };

    dc.SelectPen({ PS_DOT, 0, RGB(255, 0, 255) });
    // Colours are logged red first, although a COLORREF holds red in its lowest byte.
    dc.SelectBrush({ false, RGB(0x12, 0x34, 0x56) });
    dc.SelectBrush(kNullBrush);
    dc.SelectFont(font);
    dc.SetROP2(R2_XORPEN);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER);
    dc.SetArcDirection(AD_CLOCKWISE);
    dc.SaveDC();
    dc.MoveTo(10, 20);
    dc.LineTo(30, 40);
    dc.Rectangle(CRect(10, 20, 110, 70));
    dc.RoundRect(10, 20, 110, 70, 0, 0);
    dc.Ellipse(0, 0, 11, 7);
    dc.Polygon(points, 3);
    dc.PolyBezier(points, 4);
    dc.Arc(0, 0, 40, 40, 19, 0, 19, 40);
    dc.BeginPath();
    dc.EndPath();
    dc.StrokeAndFillPath();
    // The region is logged as a nested expression, operands in order, since subtracting is not
    // symmetric.
    dc.FillRgn(CRgn::Combined(CRgn::Rect(CRect(0, 0, 10, 10)), CRgn::Ellipse(CRect(2, 2, 8, 8)), CRgn::Combine::subtract),
        { false, RGB(255, 255, 255) });
    dc.FillSolidRect(CRect(1, 2, 3, 4), RGB(0, 0, 255));
    dc.SetTextJustification(1, 2);
    dc.TextOut(12, 30, "say \"a\\b\"");
    dc.SetViewportOrg(-5, 6);
    dc.RestoreDC(-1);

    const std::vector<std::string> expected {
        "SelectPen(2,0,#FF00FF)",
        "SelectBrush(#123456)",
        "SelectBrush(null)",
        "SelectFont(\"Arial\",-15,700,0,0,0)",
        "SetROP2(7)",
        "SetTextColor(#FF0000)",
        "SetBkMode(1)",
        "SetTextAlign(6)",
        "SetArcDirection(2)",
        "SaveDC()",
        "MoveTo(10,20)",
        "LineTo(30,40)",
        "Rectangle(10,20,110,70)",
        "RoundRect(10,20,110,70,0,0)",
        "Ellipse(0,0,11,7)",
        "Polygon(1,2 3,4 5,6)",
        "PolyBezier(1,2 3,4 5,6 7,8)",
        "Arc(0,0,40,40,19,0,19,40)",
        "BeginPath()",
        "EndPath()",
        "StrokeAndFillPath()",
        "FillRgn(Subtract(Rect(0,0,10,10),Ellipse(2,2,8,8)),#FFFFFF)",
        "FillSolidRect(1,2,3,4,#0000FF)",
        "SetTextJustification(1,2)",
        "TextOut(12,30,\"say \\\"a\\\\b\\\"\")",
        "SetViewportOrg(-5,6)",
        "RestoreDC(-1)",
    };
    EXPECT_EQ(dc.Calls(), expected);

    // Matching is by prefix: one pen, two brushes and one font make 4.
    EXPECT_EQ(dc.CountCalls("Select"), 4u);
    EXPECT_EQ(dc.FindCall("Rectangle("), 12u);
    // Indexes count from zero and the search includes its starting index; from 0 it would find 1.
    EXPECT_EQ(dc.FindCall("SelectBrush(", 2), 2u);
    EXPECT_EQ(dc.FindCall("Chord("), CRecordingDC::npos);
    EXPECT_EQ(dc.CallsWithPrefix("SelectBrush("), (std::vector<std::string> { "SelectBrush(#123456)", "SelectBrush(null)" }));
    dc.Clear();
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(RecordingDC, KeepsStateAcrossSaveAndRestore)
{
    CRecordingDC dc;
    const LOGPEN red { PS_SOLID, 2, RGB(255, 0, 0) };
    EXPECT_EQ(dc.SelectPen(red), (LOGPEN { PS_SOLID, 1, 0 }));
    dc.MoveTo(3, 4);
    dc.SetTextJustification(3, 4);
    // The returned level is what RestoreDC accepts later as a positive argument.
    const int first = dc.SaveDC();
    EXPECT_EQ(first, 1);
    dc.SelectPen(kNullPen);
    dc.SelectBrush(kNullBrush);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextJustification(0, 0);
    dc.SetViewportOrg(10, 10);
    dc.LineTo(8, 9);
    // This second save holds the changed state, so undoing only one level would bring back the
    // null pen.
    EXPECT_EQ(dc.SaveDC(), 2);
    EXPECT_EQ(dc.GetSaveDepth(), 2u);

    EXPECT_TRUE(dc.RestoreDC(first)); // drops the later save too
    EXPECT_EQ(dc.GetSaveDepth(), 0u);
    EXPECT_EQ(dc.GetCurrentPen(), red);
    EXPECT_FALSE(dc.GetCurrentBrush().hollow);
    // Mode, background and origin were not set before the save, so these also pin the defaults.
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(3, 4));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.GetJustificationExtra(), 3);
    EXPECT_EQ(dc.GetJustificationBreaks(), 4);
    // The stack is empty by now, so a relative restore has nothing to undo; 0 names no level.
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(0));
}

TEST(RecordingDC, CurrentPositionFollowsTheCalls)
{
    CRecordingDC dc;
    EXPECT_EQ(dc.MoveTo(5, 6), CPoint(0, 0));
    const CPoint curve[] { { 1, 1 }, { 2, 2 }, { 9, 8 } };
    // The curve starts at the current position, so three points suffice here, unlike for
    // PolyBezier.
    EXPECT_TRUE(dc.PolyBezierTo(curve, 3));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(9, 8));
    // ArcTo ends where the radial through the end point meets the ellipse.
    dc.ArcTo(0, 0, 100, 40, 100, 20, 50, -100);
    // From the centre (50,20) the radial through (50,-100) runs straight up and leaves the ellipse
    // at its top.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(50, 0));
    dc.ArcTo(0, 0, 100, 40, 50, 0, -50, 20);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 20));
    EXPECT_FALSE(dc.PolyBezier(curve, 3)); // not 1 + 3n points
}

TEST(RecordingDC, FixedTextMetrics)
{
    CRecordingDC dc;
    dc.SelectFont(CreatePointFont(240, "Arial")); // the font does not matter
    EXPECT_EQ(dc.GetTextExtent("abc"), (CSize { 21, 15 }));
    // The six bytes form three characters, 3 * 7 = 21; counting bytes would give 42.
    EXPECT_EQ(dc.GetTextExtent("\xC3\xA4\xE2\x82\xAC!"), (CSize { 21, 15 })); // three code points
    EXPECT_EQ(dc.GetTextExtent(""), (CSize { 0, 15 }));
    const TEXTMETRIC tm = dc.GetTextMetrics();
    EXPECT_EQ(tm.tmHeight, 15);
    EXPECT_EQ(tm.tmAscent, 12);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 7);

    // The order is character width, height, ascent, descent, external leading; the leading stays
    // out of the extent's height.
    CRecordingDC custom({ 10, 16, 13, 3, 2 });
    EXPECT_EQ(custom.GetTextExtent("ab"), (CSize { 20, 16 }));
    EXPECT_EQ(custom.GetTextMetrics().tmExternalLeading, 2);
    // Queries are not logged.
    EXPECT_TRUE(custom.Calls().empty());
}

// The program ships no stand-in for the fonts: a text laid out before a
// measuring surface is installed is a programming error, not a guess.
TEST(RecordingDC, IsTheTestsMeasuringSurface)
{
    SetMeasuringDCFactory(nullptr);
    EXPECT_THROW(CreateMeasuringDC(), std::logic_error);
    // Needed after the null factory above, or the next creation would throw as well.
    InstallRecordingMeasuringDC();
    const std::unique_ptr<CDC> dc = CreateMeasuringDC();
    ASSERT_NE(dynamic_cast<CRecordingDC*>(dc.get()), nullptr);
    EXPECT_EQ(dc->GetTextExtent("12345").cx, 35);
}
