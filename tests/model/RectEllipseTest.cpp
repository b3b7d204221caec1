// Rectangles and ellipses: their SVG elements, rounded corners, stored form
// and painting.
#include "ModelTestSupport.h"

#include "support/RecordingDC.h"
#include "shapes/SvgShapeRect.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

// Checks the two shapes that come from corner pairs against literal expectations on three sides:
// the SVG text, the calls recorded by a fake drawing surface, and the stored bytes. Table-driven
// suites cover the SVG text, each row naming the corners as drawn and the element text up to the
// default style held here. The stored-form tests share one byte builder that can produce the
// current and the previous record layout. In this style text the second blank before fill is where
// a dash pattern would stand, so a solid pen leaves two.
const char* const kStyle = "stroke='#000000' stroke-width='1'  fill='#FFFFFF'/>";

struct RectCase {
    const char* name;
    CRect corners; // as drawn: first corner, second corner
    int rx, ry;
    const char* svg; // without the default style
};

class RectSvg : public testing::TestWithParam<RectCase> { };

// The written size is one less than the distance between the corners: 10 to 110 gives width 99, 20
// to 70 gives height 49. One nonzero radius is enough for both attributes to appear, and the
// rx='0' or ry='0' is then spelled out. The depth argument 1 gives the single tab after the line
// break.
TEST_P(RectSvg, WritesPositionSizeAndRadiiWhenAnyIsSet)
{
    const RectCase& c = GetParam();
    CSvgShapeRect rect;
    rect.SetCornerRadii(c.rx, c.ry);
    const CRect& p = c.corners;
    EXPECT_EQ(rect.GetSvg(p.left, p.top, p.right, p.bottom, 1), std::string("\r\n\t") + c.svg + kStyle);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, RectSvg,
    testing::Values(RectCase { "SquareCorners", { 10, 20, 110, 70 }, 0, 0, "<rect x='10' y='20' width='99' height='49' " },
                    RectCase { "Rounded", { 10, 20, 110, 70 }, 5, 3, "<rect x='10' y='20' width='99' height='49' rx='5' ry='3' " },
                    RectCase { "OnlyRyWritesBoth", { 10, 20, 110, 70 }, 0, 7, "<rect x='10' y='20' width='99' height='49' rx='0' ry='7' " },
                    RectCase { "OnlyRxWritesBoth", { 10, 20, 110, 70 }, 7, 0, "<rect x='10' y='20' width='99' height='49' rx='7' ry='0' " },
                    RectCase { "Negative", { -30, -20, -10, -5 }, 0, 0, "<rect x='-30' y='-20' width='19' height='14' " },
                    // Drawn from the lower right to the upper left: the same
                    // rectangle as on screen, not negative sizes.
                    RectCase { "ReversedCorners", { 110, 70, 10, 20 }, 0, 0, "<rect x='10' y='20' width='99' height='49' " },
                    RectCase { "ReversedX", { 110, 20, 10, 70 }, 2, 2, "<rect x='10' y='20' width='99' height='49' rx='2' ry='2' " }),
    [](const testing::TestParamInfo<RectCase>& c) { return std::string(c.param.name); });

TEST(RectSvgStyle, DashedPenStillHasABlankBeforeTheFill)
{
    CSvgShapeRect rect;
    // Colours carry red in the lowest byte, so 0x000000FF is written as #FF0000.
    rect.SetPenStyle(kvPen(PS_DASHDOT, 2, 0x000000FF));
    kvBrush none;
    // The brush keeps a colour, but an unfilled brush must write fill='none' whatever that colour
    // is.
    none.SetFilled(false);
    rect.SetBrushStyle(none);
    EXPECT_EQ(rect.GetSvg(0, 0, 11, 11, 2), "\r\n\t\t<rect x='0' y='0' width='10' height='10' stroke='#FF0000' "
                                            "stroke-width='2' stroke-dasharray='12 6 4 6' fill='none'/>");
}

struct EllipseCase {
    const char* name;
    CRect corners;
    const char* svg;
};

class EllipseSvg : public testing::TestWithParam<EllipseCase> { };

// Centre is the corner sum halved, radius the corner distance less one, halved, both in whole
// numbers. For 10 to 110 that is 120 / 2 = 60 and 99 / 2 = 49. The NegativeCentre row fixes the
// rounding direction: -11 / 2 must give -5, where rounding down would give -6.
TEST_P(EllipseSvg, CentreAndRadiiTruncateTowardZero)
{
    const EllipseCase& c = GetParam();
    CSvgShapeEllipse ellipse;
    const CRect& p = c.corners;
    EXPECT_EQ(ellipse.GetSvg(p.left, p.top, p.right, p.bottom, 1), std::string("\r\n\t") + c.svg + kStyle);
}

INSTANTIATE_TEST_SUITE_P(
    Ellipses, EllipseSvg,
    testing::Values(EllipseCase { "Small", { 0, 0, 11, 7 }, "<ellipse cx='5' cy='3' rx='5' ry='3' " },
                    EllipseCase { "Example", { 10, 20, 110, 70 }, "<ellipse cx='60' cy='45' rx='49' ry='24' " },
                    EllipseCase { "NegativeCentre", { -11, -7, 0, 0 }, "<ellipse cx='-5' cy='-3' rx='5' ry='3' " },
                    EllipseCase { "ReversedCorners", { 110, 70, 10, 20 }, "<ellipse cx='60' cy='45' rx='49' ry='24' " }),
    [](const testing::TestParamInfo<EllipseCase>& c) { return std::string(c.param.name); });

// ---- Rounded corners and relative radii ----

TEST(RectRadii, RelativeRadiiFollowTheOuterBoundsAndReset)
{
    CSvgShapeRect rect;
    EXPECT_EQ(rect.GetCornerRadii(), (CSize { 0, 0 }));
    EXPECT_EQ(rect.GetRelativeRadiusX(), 1.0);
    EXPECT_EQ(rect.GetRelativeRadiusY(), 1.0);
    rect.SetCornerRadii(5, 10);
    // The radii are divided by the outer size, not the inner one: 5 / 100 = 0.05 and 10 / 50 =
    // 0.2, where the inner 50 by 40 would give 0.1 and 0.25. The radii must be set before this
    // call, because the fractions are worked out from them here.
    rect.SetRelativePosition(CRect(0, 0, 100, 50), CRect(25, 10, 75, 50));
    EXPECT_EQ(rect.GetRelativeRadiusX(), 0.05);
    EXPECT_EQ(rect.GetRelativeRadiusY(), 0.2);
    EXPECT_EQ(rect.GetRelativePosition(), (RelativePosition { 0.25, 0.75, 0.2, 1.0 }));
    // One reset has to cover both the position fractions and the radius fractions.
    rect.ResetRelativePosition();
    EXPECT_EQ(rect.GetRelativeRadiusX(), 1.0);
    EXPECT_EQ(rect.GetRelativeRadiusY(), 1.0);
    EXPECT_EQ(rect.GetRelativePosition(), RelativePosition {});
}

TEST(RectDraw, CornerEllipseIsTwiceTheRadiiAndFollowsANewSetting)
{
    CSvgShapeRect rect;
    CRecordingDC dc;
    rect.Draw(&dc, 10, 20, 110, 70);
    // Index 2 shows that the outline comes after the pen and brush selections at 0 and 1.
    EXPECT_EQ(dc.FindCall("RoundRect(10,20,110,70,0,0)"), 2u) << "square corners, after pen and brush";
    rect.SetCornerRadii(5, 3);
    // Without clearing, the first RoundRect would still be in the record and the one-entry
    // comparison below would fail.
    dc.Clear();
    rect.Draw(&dc, 110, 70, 10, 20);
    // RoundRect takes the full width and height of the corner ellipse, so radii 5 and 3 become 10
    // and 6. Unlike the SVG text, the painted corners are passed on in the order drawn, here
    // reversed.
    EXPECT_EQ(dc.CallsWithPrefix("RoundRect("), (std::vector<std::string> { "RoundRect(110,70,10,20,10,6)" }));
}

TEST(RectDraw, HugeStoredRadiiDoNotOverflowThePaint)
{
    CSvgShapeRect rect;
    // The second value is the smallest 32-bit integer, written as a subtraction because its
    // magnitude does not fit a positive int. Doubling either radius leaves the int range, so the
    // painted values must stop at the largest and smallest int.
    rect.SetCornerRadii(0x7FFFFFFF, -0x7FFFFFFF - 1);
    CRecordingDC dc;
    rect.Draw(&dc, 0, 0, 10, 10);
    EXPECT_EQ(dc.CallsWithPrefix("RoundRect("),
              (std::vector<std::string> { "RoundRect(0,0,10,10,2147483647,-2147483648)" }));
}

TEST(EllipseDraw, EllipseOverThePlacedBounds)
{
    CSvgShapeEllipse ellipse;
    ellipse.SetPenStyle(kvPen(PS_DOT, 1, 0x0000FF00));
    CRecordingDC dc;
    ellipse.Draw(&dc, 0, 0, 11, 7);
    // The last two entries put back the surface's former pen and brush; they happen to be the
    // defaults, solid black and white.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string> { "SelectPen(2,1,#00FF00)", "SelectBrush(#FFFFFF)", "Ellipse(0,0,11,7)",
                                                      "SelectPen(0,1,#000000)", "SelectBrush(#FFFFFF)" }));
}

// ---- Stored form ----

Bytes RectBytes(std::uint16_t schema, bool withRelativeRadii)
{
    // The schema applies to the outer class record only; the nested pen and brush records keep the
    // builder's default of 4. The two bytes after the record are a class reference, 0x8001 in
    // little-endian order, pointing back to the first class in the stream.
    ByteBuilder b;
    b.ClassRecord("CSvgShapeRect", schema).Hex("01 80");
    b.F64(0.0).F64(1.0).F64(0.0).F64(1.0);
    // A colour stands in front of each nested class record. The pen's integers are width then
    // style; the brush's last integer is its filled flag.
    b.U32(0).ClassRecord("kvPen").I32(1).I32(0);
    b.U32(0x00FFFFFF).ClassRecord("kvBrush").I32(0).I32(1);
    // Two 16-bit counts of zero, for the precise and the integer point lists.
    b.Hex("00 00 00 00");
    // The rectangle writes the class reference a second time before its own fields, and it is
    // still index 1 although two more classes have been named since.
    b.Hex("01 80").I32(5).I32(3);
    if (withRelativeRadii)
        b.F64(0.2).F64(0.05); // y first, then x
    return b.Get();
}

TEST(RectStored, BaseFieldsThenItsClassAgainRadiiAndRelativeRadiiYThenX)
{
    CSvgShapeRect rect;
    rect.SetCornerRadii(5, 3);
    // Identical outer and inner rectangles keep the position fractions at 0 and 1, so the base
    // part matches the defaults in RectBytes. Only the radius fractions change: 5 / 100 = 0.05 for
    // x and 3 / 15 = 0.2 for y. Their different values expose a swapped order.
    rect.SetRelativePosition(CRect(0, 0, 100, 15), CRect(0, 0, 100, 15));
    EXPECT_EQ(HexDump(StoreObject(&rect)), HexDump(RectBytes(4, true)));

    const auto loaded = LoadObject<CSvgShapeRect>(RectBytes(4, true));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetCornerRadii(), (CSize { 5, 3 }));
    EXPECT_EQ(loaded->GetRelativeRadiusY(), 0.2);
    EXPECT_EQ(loaded->GetRelativeRadiusX(), 0.05);
}

TEST(RectStored, VersionThreeEndsAfterTheRadiiAndIsWrittenBackAsFour)
{
    const auto loaded = LoadObject<CSvgShapeRect>(RectBytes(3, false));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetCornerRadii(), (CSize { 5, 3 }));
    EXPECT_EQ(loaded->GetRelativeRadiusX(), 1.0);
    EXPECT_EQ(loaded->GetRelativeRadiusY(), 1.0);

    // A version 3 record has no relative radii, so they load as 1.0. Storing always uses the
    // current layout, which adds these two values and raises the schema to 4.
    ByteBuilder rewritten;
    rewritten.Append(RectBytes(4, false)).F64(1.0).F64(1.0);
    EXPECT_EQ(HexDump(StoreObject(loaded.get())), HexDump(rewritten));
}

TEST(RectStored, CutRadiiAreEndOfFile)
{
    const Bytes full = RectBytes(4, true);
    // 16 bytes remove the two relative radii and 3 more leave one byte of the second corner
    // radius, so the failure falls inside a field.
    const Bytes cut(full.begin(), full.end() - 16 - 3);
    int cause = -1;
    try {
        LoadObject<CSvgShapeRect>(cut);
    } catch (const CArchiveException& e) {
        cause = e.GetCause();
    }
    EXPECT_EQ(cause, CArchiveException::endOfFile);
}

TEST(EllipseStored, ExactlyTheShapeBase)
{
    CSvgShapeEllipse ellipse;
    // The builder is a temporary that ends with this statement. Naming the type Bytes forces a
    // copy; auto would leave a builder copy here instead, which HexDump would have to convert.
    const Bytes expected = ByteBuilder()
                               .ClassRecord("CSvgShapeEllipse").Hex("01 80")
                               .F64(0.0).F64(1.0).F64(0.0).F64(1.0)
                               .U32(0).ClassRecord("kvPen").I32(1).I32(0)
                               .U32(0x00FFFFFF).ClassRecord("kvBrush").I32(0).I32(1)
                               .Hex("00 00 00 00");
    EXPECT_EQ(HexDump(StoreObject(&ellipse)), HexDump(expected));
    EXPECT_NE(LoadObject<CSvgShapeEllipse>(expected), nullptr);
}

} // namespace
