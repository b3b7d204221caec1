// The shape base: relative position inside a group, its stored form with the
// two point lists, cloning, visitors and painting through the surface.
#include "ModelTestSupport.h"

#include "model/SvgShape.h"
#include "support/RecordingDC.h"
#include "shapes/SvgShapeRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace modeltest;

namespace {

// Covers what shapes have in common: placing by fractions, owned pen and brush, visiting, the
// stored record, cloning, and the order of painting. Most tests use the base shape itself and turn
// to rectangles or ellipses where visible output or an overridden method is needed. One helper
// styles a shape and another spells out the bytes that styling must store, so the two have to be
// changed together. Painting is observed as a list of recorded calls, which makes the selecting
// and restoring of tools part of the expectation.
struct Placed {
    CPoint p1, p2;
};

// ApplyRelativePosition changes its arguments in place. Taking the points by value here leaves the
// caller's corners untouched, so they can be compared with the result.
Placed Apply(CSvgShape& shape, CPoint p1, CPoint p2)
{
    shape.ApplyRelativePosition(p1, p2);
    return { p1, p2 };
}

TEST(RelativePosition, FractionsOfInnerWithinOuterAndTheirPlacement)
{
    CSvgShape shape;
    // Each fraction is an inner edge's distance from the outer left or top, divided by the outer
    // size: 25 / 100, 75 / 100, 10 / 50 and 50 / 50.
    shape.SetRelativePosition(CRect(0, 0, 100, 50), CRect(25, 10, 75, 50));
    const RelativePosition& rel = shape.GetRelativePosition();
    EXPECT_EQ(rel.x0, 0.25);
    EXPECT_EQ(rel.x1, 0.75);
    EXPECT_EQ(rel.y0, 0.2);
    EXPECT_EQ(rel.y1, 1.0);

    // Placing starts at the first corner and adds fractions of the signed span: 200 + 0.25 * 200 =
    // 250 and 100 + 0.2 * 100 = 120.
    const Placed placed = Apply(shape, { 200, 100 }, { 400, 200 });
    EXPECT_EQ(placed.p1, CPoint(250, 120));
    EXPECT_EQ(placed.p2, CPoint(350, 200));

    // Reversed corners keep their order: the placed first corner is still
    // the right-hand, lower one.
    const Placed reversed = Apply(shape, { 400, 200 }, { 200, 100 });
    // With the corners swapped the spans are negative: 400 - 0.25 * 200 = 350 and 200 - 0.2 * 100
    // = 180. Since the fractions count from the first corner, the shape now covers 100 to 180
    // vertically instead of 120 to 200.
    EXPECT_EQ(reversed.p1, CPoint(350, 180));
    EXPECT_EQ(reversed.p2, CPoint(250, 100));
}

TEST(RelativePosition, DefaultFractionsLeaveThePointsUnchanged)
{
    CSvgShape shape;
    // The initialiser order is x0, x1, y0, y1: both horizontal fractions come first, not one
    // corner after the other.
    EXPECT_EQ(shape.GetRelativePosition(), (RelativePosition { 0.0, 1.0, 0.0, 1.0 }));
    for (const auto& [a, b] : { std::pair { CPoint(10, 20), CPoint(110, 70) }, std::pair { CPoint(110, 70), CPoint(10, 20) },
                                std::pair { CPoint(-5, 7), CPoint(-50, -70) } }) {
        const Placed placed = Apply(shape, a, b);
        EXPECT_EQ(placed.p1, a);
        EXPECT_EQ(placed.p2, b);
    }
}

TEST(RelativePosition, ResultsAreTruncatedTowardZero)
{
    CSvgShape shape;
    // The values -7.9 and 7.9 separate the possible roundings: rounding down would give -8,
    // rounding to nearest -8 and 8.
    shape.SetRelativeFractions({ -0.79, 0.79, -0.79, 0.79 });
    const Placed placed = Apply(shape, { 0, 0 }, { 10, 10 });
    EXPECT_EQ(placed.p1, CPoint(-7, -7)) << "-7.9 gives -7";
    EXPECT_EQ(placed.p2, CPoint(7, 7)) << "7.9 gives 7";
}

TEST(RelativePosition, ZeroNumeratorGivesExactlyZeroEvenForAnEmptyOuter)
{
    CSvgShape shape;
    // A group of one vertical line: the outer rectangle has no width.
    shape.SetRelativePosition(CRect(5, 0, 5, 10), CRect(5, 0, 5, 10));
    // The width is 0, so a plain division would be 0 / 0, not a number. A zero distance must
    // therefore give 0.0 before any division matters. The height is still 10, which gives y1 the
    // ordinary 10 / 10 = 1.
    const RelativePosition& rel = shape.GetRelativePosition();
    EXPECT_EQ(rel.x0, 0.0);
    EXPECT_EQ(rel.x1, 0.0);
    EXPECT_EQ(rel.y0, 0.0);
    EXPECT_EQ(rel.y1, 1.0);
    const Placed placed = Apply(shape, { 20, 30 }, { 20, 80 });
    // With both x fractions at 0 the two points share the first corner's x, so the line stays
    // vertical, while y runs the full way from 30 to 80.
    EXPECT_EQ(placed.p1, CPoint(20, 30));
    EXPECT_EQ(placed.p2, CPoint(20, 80));
}

TEST(RelativePosition, FractionsWithNoUsableValueStillPlaceInsideTheIntegerRange)
{
    // Fractions an empty outer rectangle yields, or a damaged file carries:
    // placing must give some integer result, never undefined behaviour.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CSvgShape shape;
    // In field order this sets p1.x to not a number, p2.x to plus infinity, p1.y to minus infinity
    // and p2.y to a finite value far beyond int. Converting such doubles to int directly is
    // undefined in C++, so the result has to be limited first.
    shape.SetRelativeFractions({ nan, inf, -inf, 1e300 });
    const Placed placed = Apply(shape, { 0, 0 }, { 100, 100 });
    EXPECT_EQ(placed.p1.x, 0) << "not a number places at 0";
    EXPECT_EQ(placed.p2.x, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(placed.p1.y, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(placed.p2.y, std::numeric_limits<std::int32_t>::max());
}

TEST(RelativePosition, ResetRestoresTheIdentity)
{
    CSvgShape shape;
    shape.SetRelativePosition(CRect(0, 0, 100, 50), CRect(25, 10, 75, 50));
    shape.ResetRelativePosition();
    EXPECT_EQ(shape.GetRelativePosition(), RelativePosition {});
}

TEST(ShapeSvg, BaseWritesAPlaceholderAtItsDepth)
{
    CSvgShape shape;
    // The depth is the number of tabs after the line break; depth 0 leaves the line break alone.
    EXPECT_EQ(shape.GetSvg(0, 0, 10, 10, 2), "\r\n\t\t<shape>");
    EXPECT_EQ(shape.GetSvg(0, 0, 10, 10, 0), "\r\n<shape>");
}

TEST(ShapeSvg, PlacedTextUsesThePlacedPoints)
{
    CSvgShapeRect rect;
    rect.SetRelativePosition(CRect(0, 0, 100, 50), CRect(25, 10, 75, 50));
    // The fractions are applied before the text is made, and the usual one is taken off the size
    // afterwards: 350 - 250 - 1 = 99 and 200 - 120 - 1 = 79.
    EXPECT_EQ(rect.GetSvgPlaced(200, 100, 400, 200, 1),
              "\r\n\t<rect x='250' y='120' width='99' height='79' stroke='#000000' stroke-width='1'  fill='#FFFFFF'/>");
}

TEST(ShapeStyle, StyleSettersCopyIntoTheOwnPenAndBrush)
{
    CSvgShape shape;
    // Taken before the setters run, so the comparisons below show that a pointer held by a caller
    // stays valid across a style change.
    kvPen* const pen = shape.GetPen();
    kvBrush* const brush = shape.GetBrush();
    shape.SetPenStyle(kvPen(PS_DOT, 3, 0x000000FF));
    kvBrush fill(0x0000FF00);
    fill.SetFilled(false);
    // A value that does not show in the SVG text, so only a complete copy carries it over.
    fill.SetReserved(9);
    shape.SetBrushStyle(fill);
    EXPECT_EQ(shape.GetPen(), pen) << "copied, not replaced";
    EXPECT_EQ(shape.GetBrush(), brush);
    EXPECT_EQ(pen->GetSvgStroke(), "stroke='#FF0000' stroke-width='3' stroke-dasharray='4 4'");
    EXPECT_EQ(brush->GetSvgFill(), "fill='none'");
    EXPECT_EQ(brush->GetReserved(), 9);
}

TEST(ShapeStyle, SetPenHandsThePreviousPenBackAndRefusesNull)
{
    CSvgShape shape;
    kvPen* const own = shape.GetPen();
    // The shape keeps its own pen object and takes over the new pen's values. The returned object
    // is a separate one holding the former values, so the caller may destroy it without touching
    // the shape.
    auto previous = shape.SetPen(std::make_unique<kvPen>(PS_DASH, 2, 0));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->GetSvgStroke(), "stroke='#000000' stroke-width='1' ");
    EXPECT_EQ(shape.GetPen(), own) << "the pen is part of the shape";
    EXPECT_EQ(shape.GetPen()->GetStyle(), PS_DASH);
    EXPECT_EQ(shape.GetPen()->GetWidth(), 2);
    // Null comes back as null and changes nothing, which keeps the rule that GetPen and GetBrush
    // can be used without a check.
    EXPECT_EQ(shape.SetPen(nullptr), nullptr);
    EXPECT_NE(shape.GetPen(), nullptr) << "a shape always has a pen";
    EXPECT_EQ(shape.SetBrush(nullptr), nullptr);
    EXPECT_NE(shape.GetBrush(), nullptr);
}

// Notes which visit method was called last. VisitShape alone returns false, so a test can tell
// whether Accept passes the visitor's result on or returns a fixed value.
struct KindVisitor : CSvgShapeVisitor {
    std::string seen;
    bool VisitGroup(CSvgShapeGroup*) override { seen = "group"; return true; }
    bool VisitPolygon(CSvgShapePolygon*) override { seen = "polygon"; return true; }
    bool VisitRect(CSvgShapeRect*) override { seen = "rect"; return true; }
    bool VisitLine(CSvgShapeLine*) override { seen = "line"; return true; }
    bool VisitText(CSvgShapeText*) override { seen = "text"; return true; }
    bool VisitShape(CSvgShape*) override { seen = "shape"; return false; }
};

TEST(ShapeVisitor, RectanglesAreVisitedAsRectsOtherShapesAsShapes)
{
    KindVisitor visitor;
    CSvgShapeRect rect;
    EXPECT_TRUE(rect.Accept(visitor));
    EXPECT_EQ(visitor.seen, "rect");
    CSvgShapeEllipse ellipse;
    // The ellipse has no visit method of its own and arrives at the general one.
    EXPECT_FALSE(ellipse.Accept(visitor)) << "the visit's result is passed on";
    EXPECT_EQ(visitor.seen, "shape");
    CSvgShape base;
    base.Accept(visitor);
    EXPECT_EQ(visitor.seen, "shape");
    EXPECT_EQ(base.GetText(), nullptr);
    EXPECT_FALSE(base.HasText());
}

// ---- Stored form ----

void StyleShape(CSvgShape& shape)
{
    // Values differ from the defaults and mostly from each other, so a skipped or swapped field
    // changes the bytes. StyledShapeBytes lists the same values and must follow any change here.
    shape.SetRelativeFractions({ 0.25, 0.75, 0.2, 1.0 });
    shape.SetPenStyle(kvPen(PS_DASH, 2, 0x000000FF));
    kvBrush brush(0x0000FF00);
    brush.SetFilled(false);
    shape.SetBrushStyle(brush);
    // The getter returns a reference to the shape's own list, so assigning replaces its contents.
    shape.GetPrecisePoints() = { kvPoint(0.5, -1.0), kvPoint(2.0, 3.25) };
    // The four bytes of 0x12345678 all differ, which makes a wrong byte order visible.
    shape.GetPoints() = { CPoint(10, -20), CPoint(0x12345678, 7) };
}

// The stored layout in order: class record, class reference, four fractions, pen, brush, then two
// lists, each with a 16-bit count. A precise point takes 24 bytes, an 8-byte head and two doubles;
// an integer point takes 8. The lists therefore end in 2 + 48 and 2 + 16 bytes, which the cutting
// tests below count back from.
Bytes StyledShapeBytes()
{
    return ByteBuilder()
        .ClassRecord("CSvgShape").Hex("01 80")
        .F64(0.25).F64(0.75).F64(0.2).F64(1.0)
        .Hex("FF 00 00 00").ClassRecord("kvPen").I32(2).I32(PS_DASH)
        .Hex("00 FF 00 00").ClassRecord("kvBrush").I32(0).I32(0)
        .Hex("02 00")
        .Hex("44 45 46 00 00 00 00 00").F64(0.5).F64(-1.0)
        .Hex("44 45 46 00 00 00 00 00").F64(2.0).F64(3.25)
        .Hex("02 00").I32(10).I32(-20).I32(0x12345678).I32(7);
}

TEST(ShapeStored, FieldsInOrderWithTaggedPrecisePointRecords)
{
    CSvgShape shape;
    StyleShape(shape);
    EXPECT_EQ(HexDump(StoreObject(&shape)), HexDump(StyledShapeBytes()));
}

TEST(ShapeStored, ReadingTakesXAndYAndIgnoresTheRecordHeads)
{
    Bytes bytes = StyledShapeBytes();
    // Spoil the first 8 bytes of both precise records: they are not read.
    const std::size_t firstRecord = 2 + 2 + 2 + 9 + 2 + 32 + 4 + 11 + 8 + 4 + 13 + 8 + 2;
    // The offset adds up the fields in front of the first precise point: 15 bytes of class record,
    // 2 of reference, 32 of fractions, 23 for the pen, 25 for the brush and 2 for the count, 99 in
    // all. The second record starts 24 bytes later. The two heads get different values, so neither
    // can be mistaken for the fixed tag.
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[firstRecord + i] = 0xEE;
        bytes[firstRecord + 24 + i] = 0xDD;
    }
    const auto shape = LoadObject<CSvgShape>(bytes);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetRelativePosition(), (RelativePosition { 0.25, 0.75, 0.2, 1.0 }));
    EXPECT_EQ(shape->GetPen()->GetSvgStroke(), "stroke='#FF0000' stroke-width='2' stroke-dasharray='24 8'");
    EXPECT_EQ(shape->GetBrush()->GetSvgFill(), "fill='none'");
    EXPECT_EQ(shape->GetBrush()->GetColour(), 0x0000FF00u);
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(shape->GetPrecisePoints().size(), 2u);
    EXPECT_EQ(shape->GetPrecisePoints()[0].x, 0.5);
    EXPECT_EQ(shape->GetPrecisePoints()[0].y, -1.0);
    EXPECT_EQ(shape->GetPrecisePoints()[1].x, 2.0);
    EXPECT_EQ(shape->GetPrecisePoints()[1].y, 3.25);
    EXPECT_EQ(shape->GetPoints(), (std::vector<CPoint> { CPoint(10, -20), CPoint(0x12345678, 7) }));
    EXPECT_EQ(shape->GetOwner(), nullptr) << "the archive has no current element";
    // Written again, the record heads are the fixed tag again.
    EXPECT_EQ(StoreObject(shape.get()), StyledShapeBytes());
}

TEST(ShapeStored, EmptyPointListsAreTwoZeroCounts)
{
    CSvgShape shape;
    const Bytes bytes = StoreObject(&shape);
    // Guards the step back of four bytes from the end, which needs at least that many.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(HexDump(Bytes(bytes.end() - 4, bytes.end())), "00 00 00 00");
}

TEST(ShapeStored, ShortPointBlocksAndForeignClassReferencesAreErrors)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    const Bytes full = StyledShapeBytes();
    // Leaves one byte of the last point's y value.
    const Bytes cutInIntegerBlock(full.begin(), full.end() - 3);
    // Removes the whole integer list, 2 + 16 bytes, and 30 of the 48 precise bytes. The 18 that
    // remain end two bytes into the first record's y.
    const Bytes cutInPreciseBlock(full.begin(), full.end() - 18 - 30);
    // The precise list claims more records than the stream can hold.
    Bytes hugeCount = full;
    const std::size_t preciseCount = full.size() - 18 - 48 - 2;
    // The low byte comes first, so the count reads 0xFFFE, or 65534 records. At 24 bytes each that
    // needs 1572816 bytes, while 66 follow the count. Reading must end in an error and not in a
    // shape with a partly filled list.
    hugeCount[preciseCount] = 0xFE;
    hugeCount[preciseCount + 1] = 0xFF;
    // The class reference names kvPen, which is not a shape.
    const Bytes foreignReference = ByteBuilder().ClassRecord("CSvgShape").ClassRecord("kvPen").Get();
    const Case cases[] = {
        { "integer block cut short", cutInIntegerBlock, CArchiveException::endOfFile },
        { "precise block cut short", cutInPreciseBlock, CArchiveException::endOfFile },
        { "count beyond the stream", hugeCount, CArchiveException::endOfFile },
        { "class reference of another class", foreignReference, CArchiveException::badClass },
    };
    for (const Case& c : cases) {
        // Starts again at -1 for each case, so a load that succeeds fails the comparison and
        // cannot borrow the cause of the case before it.
        int cause = -1;
        try {
            LoadObject<CSvgShape>(c.bytes);
        } catch (const CArchiveException& e) {
            cause = e.GetCause();
        }
        EXPECT_EQ(cause, c.cause) << c.what;
    }
}

TEST(ShapeStored, ShapeOwnerComesFromTheArchivesCurrentElement)
{
    CSvgElement element;
    CSvgShape shape;
    CMemFile file;
    {
        // The archive is closed and gone before the file is rewound and read through a second one.
        // LoadObject cannot serve here, because it creates its archive itself and leaves no chance
        // to set a current element.
        CArchive ar(file, CArchive::store);
        ar.SetCurrentElement(&element);
        ar.WriteObject(&shape);
        ar.Close();
    }
    EXPECT_EQ(shape.GetOwner(), nullptr) << "writing changes nothing";
    file.SeekToBegin();
    CArchive ar(file, CArchive::load);
    // Must come before the read: the shape takes its owner from the archive while loading, as the
    // stream does not contain it.
    ar.SetCurrentElement(&element);
    const auto loaded = ar.ReadOwned<CSvgShape>();
    EXPECT_EQ(loaded->GetOwner(), &element);
}

// ---- Clone ----

TEST(ShapeClone, CopiesStylePointsAndFractionsWithANullOwner)
{
    CSvgShape source;
    StyleShape(source);
    CSvgElement owner;
    source.SetOwner(&owner);

    // The copy starts without an owner, since it does not belong to the source's element until
    // someone places it.
    const auto copy = source.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CSvgShape));
    EXPECT_EQ(copy->GetOwner(), nullptr);
    EXPECT_EQ(source.GetOwner(), &owner) << "the source keeps its owner";
    EXPECT_EQ(copy->GetRelativePosition(), source.GetRelativePosition());
    EXPECT_EQ(copy->GetPoints(), source.GetPoints());
    ASSERT_EQ(copy->GetPrecisePoints().size(), 2u);
    EXPECT_EQ(copy->GetPrecisePoints()[1].y, 3.25);
    // Different addresses show that the copy has a pen of its own; equal stroke text shows that
    // the values came along.
    EXPECT_NE(copy->GetPen(), source.GetPen());
    EXPECT_EQ(copy->GetPen()->GetSvgStroke(), source.GetPen()->GetSvgStroke());
    EXPECT_EQ(copy->GetBrush()->GetSvgFill(), source.GetBrush()->GetSvgFill());

    // Changing the copy must not reach the source, which still has width 2 and two points below.
    copy->GetPen()->SetWidth(9);
    copy->GetPoints().clear();
    EXPECT_EQ(source.GetPen()->GetWidth(), 2);
    EXPECT_EQ(source.GetPoints().size(), 2u);
}

TEST(ShapeClone, KeepsTheClassAndItsOwnFields)
{
    CSvgShapeRect rect;
    rect.SetCornerRadii(4, 6);
    const auto copy = rect.Clone();
    // Clone was called on a rectangle but the result is handled through the base type, so the
    // checked downcast proves that the real class survived.
    const auto* copied = DynamicDowncast<CSvgShapeRect>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetCornerRadii(), (CSize { 4, 6 }));
}

// ---- Painting ----

TEST(ShapeDraw, SelectsPenThenBrushDrawsThePlacedShapeAndPutsThemBack)
{
    CSvgShapeRect rect;
    rect.SetCornerRadii(5, 3);
    rect.SetPenStyle(kvPen(PS_DASH, 2, 0x000000FF));
    rect.SetBrushStyle(kvBrush(0x0000FF00));
    rect.SetRelativePosition(CRect(0, 0, 100, 50), CRect(25, 10, 75, 50));
    CRecordingDC dc;
    rect.Draw(&dc, 200, 100, 400, 200);
    // Pen before brush, then the shape, then the former pen and brush in the same order. Placing
    // applies to the box, 250,120 to 350,200, while the corner ellipse is twice the plain radii,
    // 10 by 6.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string> { "SelectPen(1,2,#FF0000)", "SelectBrush(#00FF00)",
                                                      "RoundRect(250,120,350,200,10,6)", "SelectPen(0,1,#000000)",
                                                      "SelectBrush(#FFFFFF)" }));
    // Compares the surface's state as well as the calls: both tools are back at what a new surface
    // holds.
    EXPECT_EQ(dc.GetCurrentPen(), LOGPEN {});
    EXPECT_EQ(dc.GetCurrentBrush(), LOGBRUSH {});
}

TEST(ShapeDraw, WidthZeroSelectsTheNullPenAndNoFillTheNullBrush)
{
    CSvgShapeEllipse ellipse;
    ellipse.SetPenStyle(kvPen(PS_SOLID, 0, 0x000000FF));
    kvBrush none;
    none.SetFilled(false);
    ellipse.SetBrushStyle(none);
    CRecordingDC dc;
    ellipse.Draw(&dc, 10, 20, 110, 70);
    ASSERT_EQ(dc.Calls().size(), 5u);
    // Width 0 turns a solid pen into style 5, the null pen, and the red is dropped for black. In
    // SVG text the same width is written as it is.
    EXPECT_EQ(dc.Calls()[0], "SelectPen(5,0,#000000)");
    EXPECT_EQ(dc.Calls()[1], "SelectBrush(null)");
    // The outline is still drawn when neither pen nor brush would mark anything, and the two
    // remaining calls restore the tools.
    EXPECT_EQ(dc.Calls()[2], "Ellipse(10,20,110,70)");
}

TEST(ShapeDraw, NullStyleWithAWidthIsANullPen)
{
    CSvgShapeEllipse ellipse;
    ellipse.SetPenStyle(kvPen(PS_NULL, 3, 0x000000FF));
    CRecordingDC dc;
    ellipse.Draw(&dc, 0, 0, 10, 10);
    ASSERT_FALSE(dc.Calls().empty());
    // Here the null style was asked for, so width 3 and the red are passed through, unlike the pen
    // of width 0 above.
    EXPECT_EQ(dc.Calls()[0], "SelectPen(5,3,#FF0000)");
}

TEST(ShapeDraw, OutlineUsesWhateverTheSurfaceHolds)
{
    CSvgShapeEllipse ellipse;
    ellipse.SetRelativeFractions({ 0.5, 1.0, 0.0, 0.5 });
    CRecordingDC dc;
    ellipse.DrawOutline(&dc, 0, 0, 100, 40);
    // No selection or restoring is recorded, so the caller chooses the tools beforehand. The
    // fractions still count: x runs from 50 to 100 and y from 0 to 0.5 * 40 = 20.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string> { "Ellipse(50,0,100,20)" }));
}

TEST(ShapeDraw, BaseShapeDrawsNothingButStillSelectsItsStyle)
{
    CSvgShape shape;
    CRecordingDC dc;
    shape.Draw(&dc, 0, 0, 10, 10);
    // The first pair selects the shape's default style and the second restores the surface's; they
    // look alike because both defaults are solid black, width 1, and white. No drawing call stands
    // between them.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string> { "SelectPen(0,1,#000000)", "SelectBrush(#FFFFFF)",
                                                      "SelectPen(0,1,#000000)", "SelectBrush(#FFFFFF)" }));
}

} // namespace
