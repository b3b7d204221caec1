// The element base: corner queries, resizing, hit-testing, repainting, the
// factory, the group/anchor SVG text, cloning and the stored form.
#include "ModelTestSupport.h"

#include "model/SvgElement.h"
#include "support/RecordingDC.h"
#include "shapes/SvgShapeRect.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

// Only the queries sort the coordinates. The first corner is (50,80) and the second (10,20), so
// GetLeft gives the smaller x, 10, and GetWidth 50 - 10 = 40, while GetRect, GetPoint1 and
// GetPoint2 still return the corners in the order they were drawn.
TEST(ElementGeometry, QueriesNormaliseButTheCornersStayAsDrawn)
{
    const auto e = MakeElement(kindRect, 50, 80, 10, 20);
    EXPECT_EQ(e->GetRect(), CRect(50, 80, 10, 20));
    EXPECT_EQ(e->GetLeft(), 10);
    EXPECT_EQ(e->GetRight(), 50);
    EXPECT_EQ(e->GetTop(), 20);
    EXPECT_EQ(e->GetBottom(), 80);
    EXPECT_EQ(e->GetWidth(), 40);
    EXPECT_EQ(e->GetHeight(), 60);
    EXPECT_EQ(e->GetPoint1(), CPoint(50, 80));
    EXPECT_EQ(e->GetPoint2(), CPoint(10, 20));
}

// A new size is measured from the first corner to the right and down, even when the element was
// drawn the other way. SetWidth(100) turns the second corner's x from 10 into 50 + 100 = 150 and
// leaves its y at 20; SetHeight(5) then sets that y to 80 + 5 = 85.
TEST(ElementGeometry, SetWidthAndHeightKeepTheFirstCornerAsAnchor)
{
    const auto e = MakeElement(kindRect, 50, 80, 10, 20);
    e->SetWidth(100);
    EXPECT_EQ(e->GetPoint1(), CPoint(50, 80));
    EXPECT_EQ(e->GetPoint2(), CPoint(150, 20));
    e->SetHeight(5);
    EXPECT_EQ(e->GetPoint2(), CPoint(150, 85));
    EXPECT_EQ(e->GetHeight(), 5);
}

// SetRect stores the corners sorted, unlike the corners handed to MakeElement above, so the order
// in which they were drawn is lost here.
TEST(ElementGeometry, SetRectNormalises)
{
    const auto e = MakeElement(kindRect, 0, 0, 0, 0);
    e->SetRect(50, 80, 10, 20);
    EXPECT_EQ(e->GetPoint1(), CPoint(10, 20));
    EXPECT_EQ(e->GetPoint2(), CPoint(50, 80));
}

TEST(ElementGeometry, MovesShiftBothCornersOrTheSecond)
{
    const auto e = MakeElement(kindRect, 10, 20, 50, 80);
    e->MoveBy(5, -5);
    EXPECT_EQ(e->GetPoint1(), CPoint(15, 15));
    EXPECT_EQ(e->GetPoint2(), CPoint(55, 75));
    // Only the second corner moves, and it may pass the first: 55 - 60 = -5 lies left of 15. The
    // corners are not sorted afterwards.
    e->MoveEndBy(-60, 1);
    EXPECT_EQ(e->GetPoint1(), CPoint(15, 15));
    EXPECT_EQ(e->GetPoint2(), CPoint(-5, 76));
}

struct HitCase {
    int x, y;
    bool inside;
};

class ElementHitTest : public testing::TestWithParam<HitCase> { };

// A point is inside when 10 <= x < 50 and 20 <= y < 80. Each point is tried on both corner orders,
// because the test has to work on the sorted edges and not on the stored corners.
TEST_P(ElementHitTest, LeftAndTopEdgesInsideRightAndBottomOutside)
{
    const HitCase& c = GetParam();
    EXPECT_EQ(MakeElement(kindRect, 10, 20, 50, 80)->HitTest(c.x, c.y), c.inside);
    EXPECT_EQ(MakeElement(kindRect, 50, 80, 10, 20)->HitTest(c.x, c.y), c.inside) << "reversed corners";
}

// (50,50) and (30,80) each touch one excluded edge alone, so a mistake on the right edge cannot
// hide behind the bottom one. (9,50) and (30,19) do the same one unit outside the left and top
// edges.
INSTANTIATE_TEST_SUITE_P(Edges, ElementHitTest,
                         testing::Values(HitCase { 10, 20, true }, HitCase { 49, 79, true }, HitCase { 30, 50, true },
                                         HitCase { 50, 80, false }, HitCase { 50, 50, false }, HitCase { 30, 80, false },
                                         HitCase { 9, 50, false }, HitCase { 30, 19, false }));

// The element's own right and bottom edges must satisfy the hit-test rule for the enclosing
// rectangle. With its right edge at 50 the enclosing right must be at least 51; with its bottom at
// 80 the enclosing bottom must be at least 81.
TEST(ElementGeometry, IsInsideRectAppliesTheEdgeRuleToBothCorners)
{
    const auto e = MakeElement(kindRect, 50, 80, 10, 20);
    EXPECT_TRUE(e->IsInsideRect(CRect(10, 20, 51, 81)));
    EXPECT_TRUE(e->IsInsideRect(CRect(0, 0, 100, 100)));
    EXPECT_FALSE(e->IsInsideRect(CRect(10, 20, 50, 81))) << "the right edge is outside";
    EXPECT_FALSE(e->IsInsideRect(CRect(10, 20, 51, 80))) << "the bottom edge is outside";
    EXPECT_FALSE(e->IsInsideRect(CRect(11, 20, 100, 100)));
}

// The margin is two units plus half the pen's width. The thin pen gives 110 - 2 = 108 on the left;
// a width of 10 gives 2 + 5 = 7, so the left becomes 103 and the right 157.
TEST(ElementPaintBounds, TheNormalisedRectangleGrownByThePenAndNothingWithoutAShape)
{
    const auto e = MakeElement(kindRect, 150, 80, 110, 20);
    EXPECT_EQ(e->GetPaintBounds(), CRect(108, 18, 152, 82)) << "a thin pen reaches two units out";
    e->GetShape()->GetPen()->SetWidth(10);
    EXPECT_EQ(e->GetPaintBounds(), CRect(103, 13, 157, 87)) << "half the pen's width more";
    e->MoveBy(100, 0);
    EXPECT_EQ(e->GetPaintBounds(), CRect(203, 13, 257, 87)) << "a move is plain geometry";

    // The corners span ten units, but without a shape there is nothing to paint, so the bounds
    // must come out empty and not as the grown rectangle.
    CSvgElement empty;
    empty.SetPoints(0, 0, 10, 10);
    EXPECT_TRUE(empty.GetPaintBounds().IsRectEmpty());
}

// ---- Factory ----

struct FactoryCase {
    int kind;
    const char* shapeClass;
};

class ElementFactory : public testing::TestWithParam<FactoryCase> { };

TEST_P(ElementFactory, MakesAPlainElementWithTheShapeItOwns)
{
    const auto e = CreateElement(GetParam().kind);
    ASSERT_NE(e, nullptr);
    // Comparing the runtime class for equality also rules out a class derived from CSvgElement:
    // the kinds differ in the shape they hold and not in the element's class.
    EXPECT_EQ(e->GetRuntimeClass(), RUNTIME_CLASS(CSvgElement));
    ASSERT_NE(e->GetShape(), nullptr);
    EXPECT_STREQ(e->GetShape()->GetRuntimeClass()->m_lpszClassName, GetParam().shapeClass);
    // The shape points back at the element that holds it. Cloning and loading have to set this
    // link as well, which the tests further down check.
    EXPECT_EQ(e->GetShape()->GetOwner(), e.get());
    EXPECT_TRUE(e->GetHyperlink().empty());
    // The animation list exists from the start, merely empty, so callers can add to it without
    // creating it first.
    ASSERT_NE(e->GetAnimations(), nullptr);
    EXPECT_EQ(e->GetAnimations()->GetSize(), 0);
}

// Kinds without a class of their own give a rectangle.
INSTANTIATE_TEST_SUITE_P(Kinds, ElementFactory,
                         testing::Values(FactoryCase { kindRect, "CSvgShapeRect" },
                                         FactoryCase { kindEllipse, "CSvgShapeEllipse" },
                                         FactoryCase { kindPointer, "CSvgShapeRect" }, FactoryCase { 15, "CSvgShapeRect" },
                                         FactoryCase { -1, "CSvgShapeRect" }, FactoryCase { 1000, "CSvgShapeRect" }));

// ---- SVG text ----

const char* const kRectText =
    "\r\n\t\t<rect x='10' y='20' width='99' height='49' stroke='#000000' stroke-width='1'  fill='#FFFFFF'/>";

// The written size is one less than the distance between the corners: 110 - 10 gives width 99 and
// 70 - 20 gives height 49. The shape is indented one tab deeper than its group.
TEST(ElementSvg, GroupAtDepthOneWithoutHyperlink)
{
    const auto e = MakeElement(kindRect, 10, 20, 110, 70);
    EXPECT_EQ(e->GetSvg(1), std::string("\r\n\t<g>") + kRectText + "\r\n\t</g>");
}

// The attribute is enclosed in single quotes, so an apostrophe in the address has to be escaped,
// or it would end the value early. The double quotes can stay as they are. The tab after the
// anchor's closing bracket belongs to the expected text.
TEST(ElementSvg, HyperlinkWrapsTheGroupInAnEscapedAnchor)
{
    const auto e = MakeElement(kindRect, 10, 20, 110, 70);
    e->SetHyperlink("http://example.com/?a=1&b='2'<x>\"q\"");
    EXPECT_EQ(e->GetSvg(1), std::string("\r\n\t<a xlink:href='http://example.com/?a=1&amp;b=&apos;2&apos;&lt;x&gt;\"q\"'>\t"
                                        "\r\n\t<g>") +
                                kRectText + "\r\n\t</g>\r\n\t</a>");
}

// An animation from the current place runs from 0,0 to the offset; with m_bFromCurrent at 0 it
// runs from the offset back to 0,0, hence M30,-20 L0,0. A repeat of 0 leaves out repeatCount, and
// the two spaces before the end of the tag remain.
TEST(ElementSvg, AnimationsFollowTheShapeInsideTheGroupAtTheGroupsDepth)
{
    const auto e = MakeElement(kindRect, 10, 20, 110, 70);
    auto move = std::make_unique<CSvgAnimation>();
    move->m_nDx = 100;
    e->GetAnimations()->Add(std::move(move));
    auto back = std::make_unique<CSvgAnimation>();
    back->m_bFromCurrent = 0;
    back->m_nDx = 30;
    back->m_nDy = -20;
    back->m_nRepeat = 0;
    e->GetAnimations()->Add(std::move(back));
    e->SetHyperlink("a.svg");
    EXPECT_EQ(e->GetSvg(1), std::string("\r\n\t<a xlink:href='a.svg'>\t\r\n\t<g>") + kRectText +
                                "\r\n\t<animateMotion path='M0,0 L100,0' begin=' 0.00s' dur=' 5.00s' fill='freeze' "
                                "repeatCount='indefinite' />"
                                "\r\n\t<animateMotion path='M30,-20 L0,0' begin=' 0.00s' dur=' 5.00s' fill='freeze'  />"
                                "\r\n\t</g>\r\n\t</a>");
}

TEST(ElementSvg, DeeperElementsIndentEveryLine)
{
    // The odd sizes show the rounding: the centre of 0 to 11 is 5.5 and is written as 5, that of 0
    // to 7 is 3.5 and is written as 3.
    const auto e = MakeElement(kindEllipse, 0, 0, 11, 7);
    e->SetHyperlink("x");
    EXPECT_EQ(e->GetSvg(2), "\r\n\t\t<a xlink:href='x'>\t\t\r\n\t\t<g>"
                            "\r\n\t\t\t<ellipse cx='5' cy='3' rx='5' ry='3' stroke='#000000' stroke-width='1'  fill='#FFFFFF'/>"
                            "\r\n\t\t</g>\r\n\t\t</a>");
}

TEST(ElementSvg, AnElementWithoutAShapeWritesNothing)
{
    const auto e = MakeElement(kindRect, 10, 20, 110, 70);
    e->SetHyperlink("x");
    // SetShape hands the previous shape back to the caller, who owns it from then on. The element
    // is left with a hyperlink but no shape, and not even the anchor may be written.
    const auto shape = e->SetShape(nullptr);
    EXPECT_NE(shape, nullptr);
    EXPECT_EQ(e->GetSvg(1), "");
}

// ---- Clone ----

std::unique_ptr<CSvgElement> RichElement()
{
    // Reversed corners, corner radii, a dashed pen, a hyperlink and an animation all differ from a
    // new element's state, so a clone that forgets one of them can be told from its source.
    auto e = MakeElement(kindRect, 110, 70, 10, 20);
    // The cast holds because kindRect yields a CSvgShapeRect, as the factory cases check.
    auto* rect = static_cast<CSvgShapeRect*>(e->GetShape());
    rect->SetCornerRadii(5, 3);
    rect->SetPenStyle(kvPen(PS_DASH, 2, 0x000000FF));
    e->SetHyperlink("http://example.com/");
    auto move = std::make_unique<CSvgAnimation>();
    move->m_nDx = 40;
    e->GetAnimations()->Add(std::move(move));
    return e;
}

TEST(ElementClone, IsAnIndependentDeepCopy)
{
    const auto source = RichElement();
    const auto copy = source->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPoint1(), CPoint(110, 70));
    EXPECT_EQ(copy->GetPoint2(), CPoint(10, 20));
    EXPECT_EQ(copy->GetHyperlink(), "http://example.com/");
    ASSERT_NE(copy->GetShape(), nullptr);
    EXPECT_NE(copy->GetShape(), source->GetShape());
    // Each shape must name its own element. A copied pointer would leave the clone's shape tied to
    // the source.
    EXPECT_EQ(copy->GetShape()->GetOwner(), copy.get());
    EXPECT_EQ(source->GetShape()->GetOwner(), source.get());
    ASSERT_EQ(copy->GetAnimations()->GetSize(), 1);
    EXPECT_NE(copy->GetAnimations()->GetAt(0), source->GetAnimations()->GetAt(0));
    EXPECT_EQ(copy->GetSvg(1), source->GetSvg(1));
    // The stored bytes compare corners, hyperlink, animations and shape in one go, in addition to
    // what the SVG text shows.
    EXPECT_EQ(StoreObject(copy.get()), StoreObject(source.get()));

    // Changing the copy's pen, animation and corners must not reach the source; a pen or an
    // animation shared by both would show the new value there too.
    copy->GetShape()->GetPen()->SetColour(0x0000FF00);
    copy->GetAnimations()->GetAt(0)->m_nDx = 1;
    copy->SetPoints(0, 0, 1, 1);
    EXPECT_EQ(source->GetShape()->GetPen()->GetColour(), 0x000000FFu);
    EXPECT_EQ(source->GetAnimations()->GetAt(0)->m_nDx, 40);
    EXPECT_EQ(source->GetPoint1(), CPoint(110, 70));
}

// Clone adds no offset of its own, so both elements write identical coordinates.
TEST(ElementClone, ACopyDrawnInTheSamePlaceWritesTheSameText)
{
    const auto source = RichElement();
    const auto copy = source->Clone();
    EXPECT_EQ(copy->GetSvg(1), source->GetSvg(1));
}

// ---- Stored form ----

TEST(ElementStored, AnimationsHyperlinkCornersThenTheShape)
{
    // A negative number and one with four different bytes make a wrong sign or byte order visible
    // in the dump.
    const auto e = MakeElement(kindEllipse, -1, 2, 0x01020304, 4);
    e->SetHyperlink("ab");
    // Element class 1, element 2, shape class 3: the class reference is 03 80.
    const Bytes expected = ByteBuilder()
                               .ClassRecord("CSvgElement")
                               .Hex("00 00 02").Ascii("ab")
                               .I32(-1).I32(2).I32(0x01020304).I32(4)
                               .ClassRecord("CSvgShapeEllipse").Hex("03 80")
                               .F64(0.0).F64(1.0).F64(0.0).F64(1.0)
                               .U32(0).ClassRecord("kvPen").I32(1).I32(0)
                               .U32(0x00FFFFFF).ClassRecord("kvBrush").I32(0).I32(1)
                               .Hex("00 00 00 00");
    EXPECT_EQ(HexDump(StoreObject(e.get())), HexDump(expected));

    // Loading starts from the bytes written out by hand and not from those just stored, so an
    // error made alike in writing and reading does not cancel out.
    const auto loaded = LoadObject<CSvgElement>(expected);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetHyperlink(), "ab");
    EXPECT_EQ(loaded->GetPoint2(), CPoint(0x01020304, 4));
    ASSERT_NE(loaded->GetShape(), nullptr);
    EXPECT_EQ(loaded->GetShape()->GetRuntimeClass(), RUNTIME_CLASS(CSvgShapeEllipse));
    // The owner is not part of the expected bytes, so loading has to set it.
    EXPECT_EQ(loaded->GetShape()->GetOwner(), loaded.get());
}

TEST(ElementStored, ForeignShapesAndOtherSchemasAreRejected)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // A valid element up to the point where its shape would follow: no animations, an empty
    // hyperlink and four corner values.
    const Bytes head = ByteBuilder().ClassRecord("CSvgElement").Hex("00 00 00").I32(0).I32(0).I32(1).I32(1);
    const Case cases[] = {
        { "a pen where the shape belongs", ByteBuilder().Append(head).ClassRecord("kvPen").U32(0).Get(),
          CArchiveException::badClass },
        { "element schema 5", ByteBuilder().ClassRecord("CSvgElement", 5).Hex("00 00 00").Get(), CArchiveException::badSchema },
        { "element schema 3", ByteBuilder().ClassRecord("CSvgElement", 3).Hex("00 00 00").Get(), CArchiveException::badSchema },
        { "cut inside the corners", Bytes(head.begin(), head.end() - 2), CArchiveException::endOfFile },
    };
    for (const Case& c : cases) {
        // Stays -1 when nothing is thrown, so a load that wrongly succeeds fails the comparison
        // below.
        int cause = -1;
        try {
            LoadObject<CSvgElement>(c.bytes);
        } catch (const CArchiveException& e) {
            cause = e.GetCause();
        }
        EXPECT_EQ(cause, c.cause) << c.what;
    }
}

TEST(ElementStored, ANullShapeRecordLoadsAsAnElementWithoutAShape)
{
    // The last two zero bytes are a null object tag in the shape's place, which is valid input and
    // no error.
    const Bytes bytes = ByteBuilder().ClassRecord("CSvgElement").Hex("00 00 00").I32(0).I32(0).I32(1).I32(1).Hex("00 00");
    const auto e = LoadObject<CSvgElement>(bytes);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetShape(), nullptr);
    EXPECT_EQ(e->GetSvg(1), "");
    // Drawing such an element must not touch the device context at all, not even to select a pen.
    CRecordingDC dc;
    e->Draw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
}

} // namespace
