// Polygons, curves and chords: building from clicked points, placement,
// SVG text, screen drawing, stored form and degenerate vertex lists.
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "support/RecordingDC.h"
#include "shapes/SvgShapePolygon.h"
#include "support/ArchiveBytes.h"
#include "support/NamingShapeVisitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Builds polygons, curves and chords from clicked points and checks what comes out of them:
// fractions, placed vertices, SVG text, recorded drawing calls and stored bytes. CreateFromPoints
// turns the clicks into fractions of their bounding box and gives that box to the owning element;
// a later placement by GetSvgPlaced, Draw or ApplyRelativePosition turns the fractions into
// vertices for the bounds at hand. The placed list is therefore state that a save picks up, so
// several tests place a shape before they store it. The small builders in the unnamed namespace
// spell out the expected archive bytes piece by piece.
constexpr const char* kDefaultStyle = "stroke='#000000' stroke-width='1'  fill='#FFFFFF'";
// The dash attribute stands between width and fill. A solid pen leaves it empty, hence the two
// blanks before fill in kDefaultStyle and the single one here.
constexpr const char* kDashedStyle = "stroke='#FF0000' stroke-width='2' stroke-dasharray='24 8' fill='#0000FF'";

std::unique_ptr<CSvgElement> NewElement(int kind)
{
    return CreateElement(kind);
}

// The shape stays with its element, so the pointer must not outlive it. The tests use the result
// unchecked, which holds only for kinds whose class derives from CSvgShapePolygon.
CSvgShapePolygon* PolygonOf(CSvgElement& element)
{
    return DynamicDowncast<CSvgShapePolygon>(element.GetShape());
}

// Sets exactly what kDashedStyle spells out; the two have to change together.
void UseDashedStyle(CSvgShape& shape)
{
    shape.GetPen()->SetStyle(PS_DASH);
    shape.GetPen()->SetWidth(2);
    shape.GetPen()->SetColour(RGB(255, 0, 0));
    shape.GetBrush()->SetColour(RGB(0, 0, 255));
}

// The calls of Draw between selecting the shape's pen and brush and putting
// the previous ones back.
std::vector<std::string> ShapeCalls(CSvgShape& shape, int x1, int y1, int x2, int y2)
{
    CRecordingDC dc;
    shape.Draw(&dc, x1, y1, x2, y2);
    std::vector<std::string> calls = dc.Calls();
    // A function that returns a value can't use the ASSERT macros, so the failure is recorded here
    // and the early return below keeps the iterators from crossing: with three calls, begin + 2
    // would lie past end - 2.
    EXPECT_GE(calls.size(), 4u);
    if (calls.size() < 4)
        return calls;
    // rfind with position 0 looks only at the start of the string, so this is a test for a prefix.
    EXPECT_EQ(calls.front().rfind("SelectPen(", 0), 0u);
    EXPECT_EQ(calls.back().rfind("SelectBrush(", 0), 0u);
    // Drops two selecting calls in front and two restoring calls behind; a triangle's 11 recorded
    // calls leave the 7 of its path.
    return { calls.begin() + 2, calls.end() - 2 };
}

// Writes the low half first, then the high half: 1.0 has the bits 0x3FF0000000000000 and becomes
// Dword(0) followed by Dword(0x3FF00000). The copy by memcpy reads the bits without breaking the
// aliasing rules.
Bytes Double(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Dword(static_cast<std::uint32_t>(bits)) + Dword(static_cast<std::uint32_t>(bits >> 32));
}

// WriteObject puts the class record in front of the fields, so the result starts with the class
// name and LoadShape can create the right class from it.
Bytes StoreShape(const CSvgShape& shape)
{
    return Store([&](CArchive& ar) { ar.WriteObject(&shape); });
}

// Takes only the first object and hands it to the caller. Exceptions from damaged bytes pass
// through, which the marker test relies on.
std::unique_ptr<CSvgShape> LoadShape(const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    return ar.ReadOwned<CSvgShape>();
}

// The base's fields of a new shape: fractions, pen and brush, with the
// classes numbered as in a fresh archive that starts with the shape.
Bytes DefaultBaseFields()
{
    // The fractions come in the order left, right, top, bottom, as SetRelativeFractions takes
    // them; 0, 1, 0, 1 means the whole of the bounds.
    return Double(0.0) + Double(1.0) + Double(0.0) + Double(1.0)             //
           + Dword(0) + ClassRecord("kvPen") + Dword(1) + Dword(0)           //
           + Dword(0x00FFFFFF) + ClassRecord("kvBrush") + Dword(0) + Dword(1);
}

// One vertex fraction as stored: eight fixed bytes, then x and y as doubles, 24 bytes in all.
Bytes PreciseRecord(double x, double y)
{
    return Hex("44 45 46 00 00 00 00 00") + Double(x) + Double(y);
}

// One placed vertex as stored. The casts keep the bit pattern of negative coordinates, so -1 is
// written as 0xFFFFFFFF.
Bytes IntegerRecord(std::int32_t x, std::int32_t y)
{
    return Dword(static_cast<std::uint32_t>(x)) + Dword(static_cast<std::uint32_t>(y));
}

// Pairs a factory kind with its runtime class name, which is also the name that opens the stored
// record.
struct KindCase {
    int kind;
    const char* className;
};

// The order matters to the drawing test at the end, which adds one element for each row and then
// compares element i with row i.
const KindCase kKinds[] = {
    { kindPolygon, "CSvgShapePolygon" },
    { kindArc, "CSvgShapeArc" },
    { kindChord, "CSvgShapeChord" },
};

// The four clicked points of a curve: start, two control points, end.
const std::vector<CPoint> kCurveClicks = { { 10, 50 }, { 40, 10 }, { 80, 90 }, { 110, 50 } };

} // namespace

TEST(PolygonShapes, FactoryMakesEachKindAndVisitorsSeeAPolygon)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.className);
        const auto element = NewElement(c.kind);
        ASSERT_NE(element->GetShape(), nullptr);
        // Compares the exact class; the next check asks only for the common base, which a wrong
        // class of the same family would pass too.
        EXPECT_STREQ(element->GetShape()->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_TRUE(element->GetShape()->IsKindOf(RUNTIME_CLASS(CSvgShapePolygon)));
        NamingShapeVisitor visitor;
        EXPECT_TRUE(element->GetShape()->Accept(visitor));
        EXPECT_EQ(visitor.seen, "polygon ");
    }
}

// The clicks span (10,10)-(110,60), so the third one, (60,60), gets the fractions 50/100 = 0.5 and
// 50/50 = 1. Doubles hold 0, 0.5 and 1 exactly, which allows comparing without a tolerance.
TEST(PolygonShapes, TriangleFollowsItsElementWhenResized)
{
    const auto element = NewElement(kindPolygon);
    CSvgShapePolygon* polygon = PolygonOf(*element);
    const std::vector<CPoint> clicks = { { 10, 10 }, { 110, 10 }, { 60, 60 } };
    polygon->CreateFromPoints(clicks);

    EXPECT_EQ(element->GetPoint1(), CPoint(10, 10));
    EXPECT_EQ(element->GetPoint2(), CPoint(110, 60));
    const auto& relative = polygon->GetPrecisePoints();
    ASSERT_EQ(relative.size(), 3u);
    EXPECT_EQ(relative[0].x, 0.0);
    EXPECT_EQ(relative[0].y, 0.0);
    EXPECT_EQ(relative[1].x, 1.0);
    EXPECT_EQ(relative[1].y, 0.0);
    EXPECT_EQ(relative[2].x, 0.5);
    EXPECT_EQ(relative[2].y, 1.0);
    // Until placed, the vertices are offsets from the box's top-left corner.
    EXPECT_THAT(polygon->GetVertices(), ElementsAre(CPoint(0, 0), CPoint(100, 0), CPoint(50, 50)));

    element->SetPoints(10, 10, 210, 110);
    // Doubling the box moves the vertices through their fractions: the last one lands at 10 + 0.5
    // * 200 = 110 and 10 + 1.0 * 100 = 110.
    EXPECT_EQ(polygon->GetSvgPlaced(10, 10, 210, 110, 1),
              std::string("\r\n\t<polygon points='10,10 210,10 110,110 ' ") + kDefaultStyle + "/>");
    // Writing SVG placed the vertices, so a save afterwards stores these.
    EXPECT_THAT(polygon->GetVertices(), ElementsAre(CPoint(10, 10), CPoint(210, 10), CPoint(110, 110)));
}

TEST(PolygonShapes, PlacementMapsTheShapesOwnRectangleFirst)
{
    CSvgShapePolygon polygon;
    polygon.CreateFromPoints(kCurveClicks);
    // The right half of the bounds, as inside a group.
    polygon.SetRelativeFractions({ 0.5, 1.0, 0.0, 1.0 });
    CPoint p1(0, 0), p2(400, 160);
    // Narrows both corners in place to the shape's own part, then places the vertices in that
    // part. Here x starts at 0.5 * 400 = 200 and is 200 wide, so the fraction 0.3 gives 260;
    // applied to the full width it would give 120.
    polygon.ApplyRelativePosition(p1, p2);
    EXPECT_EQ(p1, CPoint(200, 0));
    EXPECT_EQ(p2, CPoint(400, 160));
    EXPECT_THAT(polygon.GetVertices(), ElementsAre(CPoint(200, 80), CPoint(260, 0), CPoint(340, 160), CPoint(400, 80)));
}

TEST(PolygonShapes, SvgTextOfEachKind)
{
    struct Case {
        int kind;
        const char* expected;
    };
    const std::string style = kDashedStyle;
    // The clicks span 100 by 80 and the bounds 200 by 160, so the offsets double: (40,10) is 30
    // right of the corner and becomes 60,0. A chord differs from a curve by the closing L back to
    // the start and by its fill.
    const Case cases[] = {
        { kindPolygon, "\r\n\t\t<polygon points='0,80 60,0 140,160 200,80 ' STYLE/>" },
        // The curve is never filled, whatever its brush.
        { kindArc, "\r\n\t\t<path d='M0,80 C60,0 140,160 200,80' "
                   "stroke='#FF0000' stroke-width='2' stroke-dasharray='24 8' fill='none'/>" },
        { kindChord, "\r\n\t\t<path d='M0,80 C60,0 140,160 200,80 L0,80' STYLE/>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto element = NewElement(c.kind);
        CSvgShapePolygon* shape = PolygonOf(*element);
        UseDashedStyle(*shape);
        shape->CreateFromPoints(kCurveClicks);
        std::string expected = c.expected;
        // The curve's row spells out its own style and has no placeholder, so the replacement is
        // skipped for it.
        if (const auto at = expected.find("STYLE"); at != std::string::npos)
            expected.replace(at, 5, style);
        EXPECT_EQ(shape->GetSvgPlaced(0, 0, 200, 160, 2), expected);
    }
}

TEST(PolygonShapes, DrawCallsOfEachKind)
{
    const auto polygonElement = NewElement(kindPolygon);
    CSvgShapePolygon* polygon = PolygonOf(*polygonElement);
    polygon->CreateFromPoints(std::vector<CPoint> { { 10, 10 }, { 110, 10 }, { 60, 60 } });
    // The polygon returns to its first vertex by a LineTo of its own, so the outline is complete
    // before the path ends.
    EXPECT_THAT(ShapeCalls(*polygon, 10, 10, 110, 60),
                ElementsAre("BeginPath()", "MoveTo(10,10)", "LineTo(110,10)", "LineTo(60,60)", "LineTo(10,10)",
                            "EndPath()", "StrokeAndFillPath()"));

    const auto arcElement = NewElement(kindArc);
    CSvgShapePolygon* arc = PolygonOf(*arcElement);
    arc->CreateFromPoints(kCurveClicks);
    // Drawn outside a path, so no filling call follows, which matches the fill='none' of its SVG
    // text.
    EXPECT_THAT(ShapeCalls(*arc, 0, 0, 200, 160), ElementsAre("PolyBezier(0,80 60,0 140,160 200,80)"));

    const auto chordElement = NewElement(kindChord);
    CSvgShapePolygon* chord = PolygonOf(*chordElement);
    chord->CreateFromPoints(kCurveClicks);
    // The path makes the chord fillable. No LineTo leads back to the start; StrokeAndFillPath
    // closes an open figure, as in GDI.
    EXPECT_THAT(ShapeCalls(*chord, 0, 0, 200, 160),
                ElementsAre("BeginPath()", "PolyBezier(0,80 60,0 140,160 200,80)", "EndPath()", "StrokeAndFillPath()"));
}

// The box is 0 wide, so x has no extent to divide by and its fractions must come out as 0. Heights
// still count: (40 - 10) / 80 = 0.375 puts the middle vertex at 10 + 0.375 * 80 = 40.
TEST(PolygonShapes, PointsOnOneVerticalLineDrawAtTheLeftEdge)
{
    const auto element = NewElement(kindPolygon);
    CSvgShapePolygon* polygon = PolygonOf(*element);
    polygon->CreateFromPoints(std::vector<CPoint> { { 50, 10 }, { 50, 40 }, { 50, 90 } });
    EXPECT_EQ(element->GetRect().Normalized(), CRect(50, 10, 50, 90));
    for (const kvPoint& p : polygon->GetPrecisePoints())
        EXPECT_EQ(p.x, 0.0);
    EXPECT_THAT(ShapeCalls(*polygon, 20, 10, 120, 90),
                ElementsAre("BeginPath()", "MoveTo(20,10)", "LineTo(20,40)", "LineTo(20,90)", "LineTo(20,10)",
                            "EndPath()", "StrokeAndFillPath()"));
}

TEST(PolygonShapes, StoredFormOfACurveByteForByte)
{
    CSvgShapeArc arc;
    arc.CreateFromPoints(kCurveClicks);
    CPoint p1(0, 0), p2(200, 160);
    // Placing first decides what is stored. Without it the second list would hold the offsets from
    // the box, such as (0,40) and (30,0), in place of (0,80) and (60,0).
    arc.ApplyRelativePosition(p1, p2);

    // Two lists follow the base's fields, each led by its own 16-bit count: first the fractions,
    // then the placed vertices.
    const Bytes expected = ClassRecord("CSvgShapeArc") + Hex("01 80") + DefaultBaseFields()              //
                           + Word(4) + PreciseRecord(0.0, 0.5) + PreciseRecord(0.3, 0.0)              //
                           + PreciseRecord(0.7, 1.0) + PreciseRecord(1.0, 0.5)                        //
                           + Word(4) + IntegerRecord(0, 80) + IntegerRecord(60, 0)                    //
                           + IntegerRecord(140, 160) + IntegerRecord(200, 80)                         //
                           + Hex("01 80"); // the family's marker: the object's own class again
    EXPECT_EQ(StoreShape(arc), expected);
}

TEST(PolygonShapes, StoredFormRoundTripsForEachKind)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.className);
        const auto element = NewElement(c.kind);
        CSvgShapePolygon* shape = PolygonOf(*element);
        UseDashedStyle(*shape);
        // Five points for each kind: curve and chord draw only four, but a save must keep the
        // surplus one.
        shape->CreateFromPoints(std::vector<CPoint> { { 3, 7 }, { 90, 12 }, { 45, 80 }, { 11, 64 }, { 70, 70 } });
        // Called for its side effect of placing the vertices; the text is not needed.
        shape->GetSvgPlaced(0, 0, 333, 222, 1);

        const Bytes first = StoreShape(*shape);
        const Bytes name = ClassRecord(c.className);
        // The comparison below reads name.size() bytes from first without checking its end, so the
        // length is settled here.
        ASSERT_GT(first.size(), name.size());
        EXPECT_TRUE(std::equal(name.begin(), name.end(), first.begin()));
        EXPECT_EQ(Bytes(first.end() - 2, first.end()), Hex("01 80"));

        const auto loaded = LoadShape(first);
        ASSERT_NE(loaded, nullptr);
        EXPECT_STREQ(loaded->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_THAT(loaded->GetPoints(), ElementsAreArray(shape->GetPoints()));
        // Saving the loaded shape again must give the same bytes, which also covers pen, brush and
        // fractions, not compared one by one.
        EXPECT_EQ(StoreShape(*loaded), first);
    }
}

TEST(PolygonShapes, FamilyMarkerMustNameTheObjectsOwnClass)
{
    // A valid curve with two empty lists, so that the marker alone decides the outcome. The
    // polygon class is refused although a curve derives from it: the check wants the same class,
    // not a base.
    auto curveBytes = [](const Bytes& marker) {
        return ClassRecord("CSvgShapeArc") + Hex("01 80") + DefaultBaseFields() + Word(0) + Word(0) + marker;
    };
    EXPECT_EQ(Outcome([&] { LoadShape(curveBytes(Hex("01 80"))); }), "loaded");
    // A curve whose marker names the polygon class is not a curve's record.
    EXPECT_EQ(Outcome([&] { LoadShape(curveBytes(ClassRecord("CSvgShapePolygon"))); }), "badClass");
    // A record that ends before its marker.
    EXPECT_EQ(Outcome([&] { LoadShape(curveBytes({})); }), "endOfFile");
}

TEST(PolygonShapes, CurveAndChordNeedFourVertices)
{
    struct Case {
        int kind;
        std::size_t clicks;
        const char* svg;         // at bounds (0,0)-(100,100), depth 0
        const char* drawn;       // the shape's own calls, joined by blanks
    };
    // Below four vertices neither text nor calls appear; above four the rest is ignored. The fifth
    // and sixth click lie inside the box of the first four, so they leave the fractions unchanged.
    const Case cases[] = {
        { kindArc, 0, "", "" },
        { kindArc, 3, "", "" },
        { kindChord, 1, "", "" },
        { kindChord, 3, "", "" },
        { kindArc, 5, "\r\n<path d='M0,0 C50,100 100,0 100,100' stroke='#000000' stroke-width='1'  fill='none'/>",
          "PolyBezier(0,0 50,100 100,0 100,100)" },
        { kindChord, 6,
          "\r\n<path d='M0,0 C50,100 100,0 100,100 L0,0' stroke='#000000' stroke-width='1'  fill='#FFFFFF'/>",
          "BeginPath() PolyBezier(0,0 50,100 100,0 100,100) EndPath() StrokeAndFillPath()" },
    };
    const std::vector<CPoint> clicks = { { 0, 0 }, { 50, 100 }, { 100, 0 }, { 100, 100 }, { 0, 50 }, { 20, 20 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " with " << c.clicks);
        const auto element = NewElement(c.kind);
        CSvgShapePolygon* shape = PolygonOf(*element);
        shape->CreateFromPoints(std::span(clicks).first(c.clicks));
        EXPECT_EQ(shape->GetSvgPlaced(0, 0, 100, 100, 0), c.svg);
        std::string drawn;
        // ShapeCalls still expects its four framing calls here: pen and brush are selected and put
        // back even when the shape draws nothing.
        for (const std::string& call : ShapeCalls(*shape, 0, 0, 100, 100))
            drawn += (drawn.empty() ? "" : " ") + call;
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST(PolygonShapes, PolygonsWithNoOrOneVertex)
{
    const auto empty = NewElement(kindPolygon);
    empty->SetPoints(1, 2, 3, 4);
    PolygonOf(*empty)->CreateFromPoints({});
    EXPECT_EQ(empty->GetPoint1(), CPoint(1, 2)); // nothing to take a box from
    // Unlike a curve that lacks vertices, an empty polygon still writes its SVG tag, with an empty
    // points list, while Draw makes no call of its own.
    EXPECT_EQ(PolygonOf(*empty)->GetSvgPlaced(1, 2, 3, 4, 0),
              std::string("\r\n<polygon points='' ") + kDefaultStyle + "/>");
    EXPECT_THAT(ShapeCalls(*PolygonOf(*empty), 1, 2, 3, 4), ElementsAre());

    const auto single = NewElement(kindPolygon);
    PolygonOf(*single)->CreateFromPoints(std::vector<CPoint> { { 5, 6 } });
    EXPECT_EQ(single->GetPoint1(), CPoint(5, 6));
    EXPECT_EQ(single->GetPoint2(), CPoint(5, 6));
    // The only vertex is both start and end, so the closing LineTo goes to the point where the
    // path began.
    EXPECT_THAT(ShapeCalls(*PolygonOf(*single), 5, 6, 5, 6),
                ElementsAre("BeginPath()", "MoveTo(5,6)", "LineTo(5,6)", "EndPath()", "StrokeAndFillPath()"));
}

TEST(PolygonShapes, ListsOfDifferentLengthsFollowTheFractions)
{
    // A file may hold more placed vertices than fractions, or fewer.
    CSvgShapePolygon polygon;
    // Both lists are written directly, as loading would fill them. Placement rebuilds the vertices
    // from the fractions: five become two here, and the chord below gets four from fractions
    // alone.
    polygon.GetPrecisePoints() = { kvPoint(0.0, 0.0), kvPoint(1.0, 1.0) };
    polygon.GetPoints() = { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 } };
    EXPECT_EQ(polygon.GetSvgPlaced(0, 0, 10, 10, 0), std::string("\r\n<polygon points='0,0 10,10 ' ") + kDefaultStyle + "/>");

    CSvgShapeChord chord;
    chord.GetPrecisePoints() = { kvPoint(0.0, 0.0), kvPoint(0.5, 1.0), kvPoint(1.0, 0.0), kvPoint(1.0, 1.0) };
    EXPECT_THAT(ShapeCalls(chord, 0, 0, 10, 10),
                ElementsAre("BeginPath()", "PolyBezier(0,0 5,10 10,0 10,10)", "EndPath()", "StrokeAndFillPath()"));
}

TEST(PolygonShapes, HugeCoordinatesAndDamagedFractionsSaturate)
{
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();

    const auto element = NewElement(kindPolygon);
    CSvgShapePolygon* polygon = PolygonOf(*element);
    // The box spans 4294967295 in each direction. Measured from its corner, even (0,0) has an
    // offset of 2147483648, one more than an int32 holds.
    polygon->CreateFromPoints(std::vector<CPoint> { { lo, hi }, { hi, lo }, { 0, 0 } });
    EXPECT_EQ(element->GetPoint1(), CPoint(lo, lo));
    EXPECT_EQ(element->GetPoint2(), CPoint(hi, hi));
    // The offsets span more than an int32: the placed list saturates until
    // the first placement, the fractions are exact.
    EXPECT_THAT(polygon->GetVertices(), ElementsAre(CPoint(0, hi), CPoint(hi, 0), CPoint(hi, hi)));
    EXPECT_EQ(polygon->GetPrecisePoints()[1].x, 1.0);
    CPoint p1(lo, lo), p2(hi, hi);
    polygon->ApplyRelativePosition(p1, p2);
    EXPECT_THAT(polygon->GetVertices(), ElementsAre(CPoint(lo, hi), CPoint(hi, lo), CPoint(0, 0)));

    // Fractions read from a damaged file.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e300 and infinity end at the largest int32 and -1e300 at the smallest. A NaN counts as no
    // offset, which leaves x at the left edge, 10.
    polygon->GetPrecisePoints() = { kvPoint(1e300, -1e300), kvPoint(nan, 5e9),
                                    kvPoint(std::numeric_limits<double>::infinity(), 0.0) };
    EXPECT_EQ(polygon->GetSvgPlaced(10, 20, 110, 120, 0),
              "\r\n<polygon points='2147483647,-2147483648 10,2147483647 2147483647,20 ' " + std::string(kDefaultStyle) + "/>");
}

TEST(PolygonShapes, DrawingOfEveryKindRoundTripsWithOwners)
{
    CSvgDocument drawing;
    for (const KindCase& c : kKinds) {
        auto element = NewElement(c.kind);
        PolygonOf(*element)->CreateFromPoints(kCurveClicks);
        drawing.Add(std::move(element));
    }
    const std::string svg = drawing.GetSvg();
    const Bytes bytes = drawing.ToBytes();

    CSvgDocument loaded;
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    loaded.Load(ar);
    // Must stop the test on a mismatch, since the loop indexes kKinds by element.
    ASSERT_EQ(loaded.GetCount(), 3);
    for (int i = 0; i < loaded.GetCount(); ++i) {
        SCOPED_TRACE(kKinds[i].className);
        EXPECT_STREQ(loaded.GetAt(i)->GetShape()->GetRuntimeClass()->m_lpszClassName, kKinds[i].className);
        // The owner has to be the newly loaded element: CreateFromPoints passes its box to the
        // owner, so a missing link would leave the element's points behind.
        EXPECT_EQ(loaded.GetAt(i)->GetShape()->GetOwner(), loaded.GetAt(i));
    }
    // Bytes come before the SVG text, because writing SVG places the vertices afresh and could
    // hide a list that was read wrongly.
    EXPECT_EQ(loaded.ToBytes(), bytes);
    EXPECT_EQ(loaded.GetSvg(), svg);
}
