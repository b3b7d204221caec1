// The five flow-chart template shapes: SVG text by their proportions,
// screen drawing, stored form and degenerate bounds.
#include "model/SvgElement.h"
#include "support/RecordingDC.h"
#include "shapes/SvgShapeTemplates.h"
#include "support/ArchiveBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

// The default pen's text ends in a blank (no dash), then the separating one.
const std::string S = "stroke='#000000' stroke-width='1'  fill='#FFFFFF'";

// kind goes through the element factory, className straight to the runtime class; the first test
// ties the two together.
struct KindCase {
    int kind;
    const char* className;
};

const KindCase kKinds[] = {
    { kindHarddisk, "CSvgShapeHarddisk" }, { kindDocument, "CSvgShapeDocument" },
    { kindStorage, "CSvgShapeStorage" },   { kindTerminator, "CSvgShapeTerminator" },
    { kindActor, "CSvgShapeActor" },
};

// Creates a bare shape with no element around it. An unknown name gives null, which callers should
// check before use; the cast itself is unchecked, so only names of classes derived from CSvgShape
// may be passed.
std::unique_ptr<CSvgShape> NewShape(const char* className)
{
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    return std::unique_ptr<CSvgShape>(cls ? static_cast<CSvgShape*>(cls->CreateObject()) : nullptr);
}

// The calls of Draw between selecting the shape's pen and brush and putting
// the previous ones back.
std::vector<std::string> ShapeCalls(CSvgShape& shape, const CRect& bounds)
{
    CRecordingDC dc;
    shape.Draw(&dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    std::vector<std::string> calls = dc.Calls();
    EXPECT_GE(calls.size(), 4u);
    // EXPECT only records the failure, so this return is what keeps begin + 2 from passing end - 2
    // on a short list.
    if (calls.size() < 4)
        return calls;
    EXPECT_EQ(calls.front().rfind("SelectPen(", 0), 0u);
    EXPECT_EQ(calls.back().rfind("SelectBrush(", 0), 0u);
    // The arc direction is state of the surface, not of the shape. A drawing that left it
    // clockwise would turn the arcs of whatever is drawn next.
    EXPECT_EQ(dc.GetArcDirection(), AD_COUNTERCLOCKWISE);
    return { calls.begin() + 2, calls.end() - 2 };
}

// Low half first: 0.25 has the bits 0x3FD0000000000000 and becomes Dword(0), then
// Dword(0x3FD00000).
Bytes Double(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Dword(static_cast<std::uint32_t>(bits)) + Dword(static_cast<std::uint32_t>(bits >> 32));
}

Bytes StoreShape(const CSvgShape& shape)
{
    return Store([&](CArchive& ar) { ar.WriteObject(&shape); });
}

// Reads the one object that StoreShape wrote. Its class comes from the record, so callers compare
// the class name afterwards.
std::unique_ptr<CSvgShape> LoadShape(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    return ar.ReadOwned<CSvgShape>();
}

} // namespace

TEST(TemplateShapes, FactoryMakesEachKindAndVisitorsSeeAPlainShape)
{
    // Only VisitShape answers true, so the result of Accept alone shows which branch a template
    // shape took.
    struct Visitor : CSvgShapeVisitor {
        bool VisitGroup(CSvgShapeGroup*) override { return false; }
        bool VisitPolygon(CSvgShapePolygon*) override { return false; }
        bool VisitRect(CSvgShapeRect*) override { return false; }
        bool VisitLine(CSvgShapeLine*) override { return false; }
        bool VisitText(CSvgShapeText*) override { return false; }
        bool VisitShape(CSvgShape*) override { return true; }
    };
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.className);
        const auto element = CreateElement(c.kind);
        ASSERT_NE(element->GetShape(), nullptr);
        EXPECT_STREQ(element->GetShape()->GetRuntimeClass()->m_lpszClassName, c.className);
        Visitor visitor;
        EXPECT_TRUE(element->GetShape()->Accept(visitor));
    }
}

TEST(TemplateShapes, SvgTextByTheProportionsOfTheBounds)
{
    struct Case {
        const char* className;
        CRect bounds;
        std::string expected; // at depth 1
    };
    // Each class runs through plain bounds, odd ones and negative ones. The odd bounds are 123 by
    // 57, so proportions leave fractions to cut: the terminator's left end is 10 + 0.2 * 123 =
    // 34.6, written as 34, and its radius 57 / 2 = 28.5, written as 28. Its lower edge is the last
    // row inside the bounds, 77 - 1 = 76.
    const Case cases[] = {
        { "CSvgShapeTerminator", { 0, 0, 100, 40 },
          "\r\n\t<path d='M20,0 L80,0 A20,20 0 0 1 80,39 L20,39 A20,20 0 0 1 20,0' " + S + "/>" },
        { "CSvgShapeTerminator", { 10, 20, 133, 77 },
          "\r\n\t<path d='M34,20 L108,20 A24,28 0 0 1 108,76 L34,76 A24,28 0 0 1 34,20' " + S + "/>" },
        { "CSvgShapeTerminator", { -50, -33, 50, 0 },
          "\r\n\t<path d='M-30,-33 L30,-33 A20,16 0 0 1 30,-1 L-30,-1 A20,16 0 0 1 -30,-33' " + S + "/>" },

        // P6 lies below the bounds; P4 repeats P3 to start the second subpath.
        { "CSvgShapeDocument", { 0, 0, 100, 100 },
          "\r\n\t<path d='M0,70 L0,0 L99,0 L99,69 M99,69 C75,60 25,140 0,70' " + S + "/>" },
        { "CSvgShapeDocument", { 10, 20, 133, 77 },
          "\r\n\t<path d='M10,59 L10,20 L132,20 L132,58 M132,58 C102,55 40,99 10,59' " + S + "/>" },
        { "CSvgShapeDocument", { -50, -33, 50, 0 },
          "\r\n\t<path d='M-50,-10 L-50,-33 L49,-33 L49,-11 M49,-11 C25,-13 -25,13 -50,-10' " + S + "/>" },

        { "CSvgShapeHarddisk", { 0, 0, 100, 100 },
          "\r\n\t<path d='M0,80 L0,20 A50,20 0 0 1 100,20 L100,81 A50,20 0 0 1 0,80' " + S + "/>"
          "\r\n\t<ellipse  cx='50' cy='20' rx='50' ry='20' " + S + "/>" },
        { "CSvgShapeHarddisk", { 10, 20, 133, 77 },
          "\r\n\t<path d='M10,65 L10,31 A61,11 0 0 1 133,31 L133,66 A61,11 0 0 1 10,65' " + S + "/>"
          "\r\n\t<ellipse  cx='71' cy='31' rx='61' ry='11' " + S + "/>" },
        // The path's heights truncate the sum t + k*h (-26.4 gives -26), the
        // lid's centre adds the truncated proportion (-33 + 6).
        { "CSvgShapeHarddisk", { -50, -33, 50, 0 },
          "\r\n\t<path d='M-50,-6 L-50,-26 A50,6 0 0 1 50,-26 L50,-5 A50,6 0 0 1 -50,-6' " + S + "/>"
          "\r\n\t<ellipse  cx='0' cy='-27' rx='50' ry='6' " + S + "/>" },

        { "CSvgShapeStorage", { 0, 0, 100, 50 },
          "\r\n\t<path d='M20,0 L100,0 A20,25 0 0 0 100,49 L20,49 A20,25 0 0 1 20,0' " + S + "/>" },
        { "CSvgShapeStorage", { 10, 20, 133, 77 },
          "\r\n\t<path d='M34,20 L133,20 A24,28 0 0 0 133,76 L34,76 A24,28 0 0 1 34,20' " + S + "/>" },
        { "CSvgShapeStorage", { -50, -33, 50, 0 },
          "\r\n\t<path d='M-30,-33 L50,-33 A20,16 0 0 0 50,-1 L-30,-1 A20,16 0 0 1 -30,-33' " + S + "/>" },

        // One tab deeper than the others; the points list ends in two blanks.
        { "CSvgShapeActor", { 0, 0, 100, 200 },
          "\r\n\t\t<ellipse cx='50' cy='20' rx='25' ry='20' " + S + "/>"
          "\r\n\t\t<polygon points='0,110 20,40 80,40 99,110 85,110 70,60 90,199 70,199 50,120 30,199 10,199 30,60 15,110  ' "
              + S + " />" },
        { "CSvgShapeActor", { 10, 20, 133, 77 },
          "\r\n\t\t<ellipse cx='71' cy='25' rx='31' ry='5' " + S + "/>"
          "\r\n\t\t<polygon points='10,51 34,31 108,31 132,51 114,51 96,37 120,76 96,76 71,54 46,76 22,76 46,37 28,51  ' "
              + S + " />" },
        { "CSvgShapeActor", { -50, -33, 50, 0 },
          "\r\n\t\t<ellipse cx='0' cy='-30' rx='25' ry='3' " + S + "/>"
          "\r\n\t\t<polygon points='-50,-15 -30,-27 30,-27 49,-15 35,-15 20,-24 40,-1 20,-1 0,-14 -20,-1 -40,-1 -20,-24 -35,-15  ' "
              + S + " />" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << " at " << c.bounds.left << ',' << c.bounds.top);
        const auto shape = NewShape(c.className);
        ASSERT_NE(shape, nullptr);
        // The whole text is compared, blanks and line breaks included, so a change of rounding or
        // of spacing shows up here.
        EXPECT_EQ(shape->GetSvg(c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom, 1), c.expected);
    }
}

// A dotted pen fills the place that a solid one leaves empty, so a single blank remains before
// fill. An unfilled brush writes 'none' and its colour is dropped.
TEST(TemplateShapes, DashedPenKeepsTheBlankBeforeTheFill)
{
    CSvgShapeTerminator terminator;
    terminator.GetPen()->SetStyle(PS_DOT);
    terminator.GetBrush()->SetFilled(false);
    EXPECT_EQ(terminator.GetSvg(0, 0, 100, 40, 0),
              "\r\n<path d='M20,0 L80,0 A20,20 0 0 1 80,39 L20,39 A20,20 0 0 1 20,0' "
              "stroke='#000000' stroke-width='1' stroke-dasharray='4 4' fill='none'/>");
}

TEST(TemplateShapes, DrawCallsOfEachKind)
{
    struct Case {
        const char* className;
        CRect bounds;
        std::vector<std::string> calls;
    };
    // Right and bottom edges count as outside, as in GDI: a region down to 40 has its lower
    // outline at 39. The harddisk's upper arc runs counterclockwise from left to right and its
    // lower one clockwise from right to left, so both bulge downwards; the lid's ellipse comes
    // after the path, over its upper edge. The storage's right end is hollow because an ellipse
    // centred on x = 100 is taken out of its rectangle.
    const Case cases[] = {
        { "CSvgShapeTerminator", { 0, 0, 100, 40 },
          { "FillRgn(Rect(19,0,81,40),#0080FF)", "FillRgn(Ellipse(0,0,40,40),#0080FF)",
            "FillRgn(Ellipse(60,0,100,40),#0080FF)", "MoveTo(19,0)", "LineTo(81,0)", "MoveTo(19,39)", "LineTo(81,39)",
            "Arc(0,0,40,40,19,0,19,40)", "Arc(60,0,100,40,81,40,81,0)" } },
        { "CSvgShapeDocument", { 0, 0, 100, 100 },
          { "BeginPath()", "MoveTo(0,70)", "LineTo(0,0)", "LineTo(99,0)", "LineTo(99,69)",
            "PolyBezierTo(75,60 25,140 0,70)", "EndPath()", "StrokeAndFillPath()" } },
        // The path-capable drawing; the arc direction is put back afterwards.
        { "CSvgShapeHarddisk", { 0, 0, 100, 100 },
          { "BeginPath()", "SetArcDirection(1)", "MoveTo(0,20)", "ArcTo(0,0,100,40,0,20,99,20)", "LineTo(99,80)",
            "SetArcDirection(2)", "ArcTo(0,60,100,100,99,80,0,80)", "LineTo(0,20)", "EndPath()",
            "StrokeAndFillPath()", "Ellipse(0,0,100,40)", "SetArcDirection(1)" } },
        { "CSvgShapeStorage", { 0, 0, 100, 50 },
          { "FillRgn(Ellipse(0,0,40,50),#0080FF)", "FillRgn(Subtract(Rect(20,0,100,50),Ellipse(80,0,120,50)),#0080FF)",
            "MoveTo(20,0)", "LineTo(99,0)", "Arc(80,0,120,50,100,0,100,50)", "MoveTo(99,49)", "LineTo(20,49)",
            "Arc(0,0,40,50,20,0,20,50)" } },
        { "CSvgShapeActor", { 0, 0, 100, 200 },
          { "Ellipse(25,0,75,40)",
            "Polygon(0,110 20,40 80,40 99,110 85,110 70,60 90,199 70,199 50,120 30,199 10,199 30,60 15,110)" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const auto shape = NewShape(c.className);
        ASSERT_NE(shape, nullptr);
        // A colour other than the default shows that the regions are filled with the shape's own
        // brush colour; it appears in the calls as #0080FF.
        shape->GetBrush()->SetColour(RGB(0, 0x80, 0xFF));
        EXPECT_EQ(ShapeCalls(*shape, c.bounds), c.calls);
    }
}

// These two fill regions by explicit FillRgn calls that name a colour, so an unfilled brush has to
// keep the calls themselves from being made.
TEST(TemplateShapes, UnfilledTerminatorAndStorageDrawOnlyTheirOutline)
{
    for (const char* name : { "CSvgShapeTerminator", "CSvgShapeStorage" }) {
        SCOPED_TRACE(name);
        const auto shape = NewShape(name);
        shape->GetBrush()->SetFilled(false);
        const std::vector<std::string> calls = ShapeCalls(*shape, { 0, 0, 100, 40 });
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.starts_with("FillRgn("); }), 0);
        // The prefix with its bracket matches neither ArcTo( nor SetArcDirection(. Both curved
        // ends must remain once the filling is gone.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.starts_with("Arc("); }), 2);
    }
}

TEST(TemplateShapes, StoredFormIsTheBasesWithTheObjectsOwnClass)
{
    CSvgShapeTerminator terminator;
    // The class names itself, the base writes its fields, and two zero counts end the record.
    // Unlike the polygon family, no class marker follows, so a field added to one of these classes
    // would change the stored form and fail here.
    const Bytes expected = ClassRecord("CSvgShapeTerminator") + Hex("01 80")              //
                           + Double(0.0) + Double(1.0) + Double(0.0) + Double(1.0)         //
                           + Dword(0) + ClassRecord("kvPen") + Dword(1) + Dword(0)         //
                           + Dword(0x00FFFFFF) + ClassRecord("kvBrush") + Dword(0) + Dword(1) //
                           + Word(0) + Word(0); // no points, and nothing of its own
    EXPECT_EQ(StoreShape(terminator), expected);

    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.className);
        const auto shape = NewShape(c.className);
        shape->GetPen()->SetStyle(PS_DASHDOT);
        shape->GetBrush()->SetColour(RGB(1, 2, 3));
        // The order is left, right, top, bottom. The values differ from the default 0, 1, 0, 1 in
        // three places, so a loader that kept its defaults would be noticed.
        shape->SetRelativeFractions({ 0.25, 0.75, 0.125, 1.0 });
        CRecordingDC dc;
        shape->Draw(&dc, 0, 0, 50, 50); // fills the layout caches, which are not stored

        const Bytes first = StoreShape(*shape);
        const Bytes name = ClassRecord(c.className);
        EXPECT_TRUE(std::equal(name.begin(), name.end(), first.begin()));
        const auto loaded = LoadShape(first);
        ASSERT_NE(loaded, nullptr);
        EXPECT_STREQ(loaded->GetRuntimeClass()->m_lpszClassName, c.className);
        // Compared separately so that a failure points at the fractions; the byte comparison below
        // covers pen and brush as well.
        EXPECT_EQ(loaded->GetRelativePosition(), shape->GetRelativePosition());
        EXPECT_EQ(StoreShape(*loaded), first);
    }
}

TEST(TemplateShapes, DrawnBackwardsGivesTheUprightSymbol)
{
    // Corners come as dragged; a drag leftwards or upwards reverses them.
    const CRect upright(10, 20, 133, 77);
    // Reversed in both directions, then only left to right, then only top to bottom.
    const CRect reversed[] = { { 133, 77, 10, 20 }, { 133, 20, 10, 77 }, { 10, 77, 133, 20 } };
    for (const KindCase& c : kKinds) {
        const auto shape = NewShape(c.className);
        // The upright result is the reference for text and calls alike. The symbols are not
        // symmetric: some edges lie one pixel inside on the right and at the bottom, so corners
        // taken as dragged would shift the outline or turn it over.
        const std::string svg = shape->GetSvg(upright.left, upright.top, upright.right, upright.bottom, 1);
        const std::vector<std::string> calls = ShapeCalls(*shape, upright);
        for (const CRect& b : reversed) {
            SCOPED_TRACE(testing::Message() << c.className << " at " << b.left << ',' << b.top);
            EXPECT_EQ(shape->GetSvg(b.left, b.top, b.right, b.bottom, 1), svg);
            EXPECT_EQ(ShapeCalls(*shape, b), calls);
        }
    }
}

TEST(TemplateShapes, DegenerateBoundsNeverFail)
{
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // A single point, no width, no height, a reversed box, and the full int32 range in both
    // directions. The last two are 4294967295 wide, which an int32 subtraction can't hold.
    const CRect bounds[] = { { 10, 10, 10, 10 }, { 10, 10, 10, 60 }, { 10, 10, 60, 10 }, { 60, 60, 10, 10 },
                             { lo, lo, hi, hi }, { hi, hi, lo, lo } };
    for (const KindCase& c : kKinds) {
        for (const CRect& b : bounds) {
            SCOPED_TRACE(testing::Message() << c.className << " at " << b.left << ',' << b.top);
            const auto shape = NewShape(c.className);
            // Even a box without extent must yield calls of the shape's own, besides the selecting
            // of pen and brush.
            EXPECT_FALSE(ShapeCalls(*shape, b).empty());
            const std::string svg = shape->GetSvg(b.left, b.top, b.right, b.bottom, 0);
            // The actor writes its lines one tab deeper than the others, so at depth 0 both
            // beginnings are valid.
            EXPECT_TRUE(svg.starts_with("\r\n<") || svg.starts_with("\r\n\t<")) << svg;
        }
    }

    // The SVG text keeps values beyond int32; the surface gets them saturated.
    CSvgShapeDocument document;
    // The second control point lies 1.4 heights below the top: 1.4 * 4294967295 - 2147483648 =
    // 3865470565, beyond the int32 limit of 2147483647. The text carries it in full, so the curve
    // keeps its form.
    EXPECT_EQ(document.GetSvg(lo, lo, hi, hi, 0),
              "\r\n<path d='M-2147483648,858993458 L-2147483648,-2147483648 L2147483646,-2147483648 "
              "L2147483646,858993457 M2147483646,858993457 C1073741823,429496729 -1073741825,3865470565 "
              "-2147483648,858993458' " + S + "/>");
    const std::vector<std::string> calls = ShapeCalls(document, { lo, lo, hi, hi });
    // The same control point reaches the surface as 2147483647, since its coordinates are int32.
    // Only this call is looked for; the others are not the point here.
    EXPECT_THAT(calls, testing::Contains("PolyBezierTo(1073741823,429496729 -1073741825,2147483647 -2147483648,858993458)"));
}

TEST(TemplateShapes, LongestNumbersAndStylesAreWrittenWhole)
{
    // Every number at its longest and the longest style text: the SVG
    // writers put such lines together in a buffer of bounded room, so a
    // line that outgrew it would be cut or overrun.
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.className);
        const auto shape = NewShape(c.className);
        // All 32 bits are set, yet the text has room for six digits: only the low 24 bits may be
        // written, as the expected #FFFFFF shows.
        shape->GetPen()->SetColour(0xFFFFFFFF);
        // The smallest int32 is the longest to write, with 11 characters including the sign. The
        // same goes for the bounds below.
        shape->GetPen()->SetWidth(lo);
        shape->GetPen()->SetStyle(PS_DASHDOTDOT);
        shape->GetBrush()->SetColour(0xFFFFFFFF);
        // Top and bottom are swapped, so the longest numbers also pass through the ordering of the
        // corners.
        const std::string svg = shape->GetSvg(lo, hi, hi, lo, 0);
        const std::string style = "stroke='#FFFFFF' stroke-width='-2147483648' stroke-dasharray='12 4 4 4 4 4' "
                                  "fill='#FFFFFF'";
        // Finding the whole style shows that nothing was cut in the middle of a line.
        EXPECT_NE(svg.find(style), std::string::npos) << svg;
        // The closing bracket is the last thing written, so a text cut short would lose it first.
        EXPECT_TRUE(svg.ends_with("/>")) << svg;
    }
}
