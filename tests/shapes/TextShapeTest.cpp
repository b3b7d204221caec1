// The text shape: line splitting, layout (margins, vertical alignment,
// justification), screen drawing through the surface, the SVG text placed
// from the layout, the layout made for the SVG of a text that was not drawn
// in its bounds, and the stored form. Text is measured by recording surfaces
// of fixed metrics, so nothing depends on the installed fonts.
#include "model/ModelTestSupport.h"

#include "model/SvgElement.h"
#include "platform/MeasuringDC.h"
#include "support/RecordingDC.h"
#include "platform/qt/QtDC.h"
#include "shapes/SvgShapeText.h"
#include "support/ArchiveBytes.h"
#include "support/NamingShapeVisitor.h"

#include <QImage>
#include <QPainter>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Line height 16 (15 + 1 external leading), descent 3, 10 units a character.
constexpr RecordingTextMetrics kMetrics { 10, 15, 12, 3, 1 };

// The style ends in a space, so the expected tag is built as "<text " plus this plus ">" and shows
// that space before the bracket. The weight is 0 because a new font has none set; turning bold off
// later gives 400 instead.
constexpr const char* kDefaultFontStyle = "font-family='Arial' font-style='normal' font-weight='0' font-size='11pt' "
                                          "text-decoration='none' stroke='none' fill='#000000' ";

// The measuring surface the SVG writer lays undrawn text out on: a recording
// surface of the metrics the test chooses; counts how often it is made.
RecordingTextMetrics g_measuringMetrics = kMetrics;
// Tests read this to tell whether GetSvg reused the layout it had (unchanged count) or measured
// the text again (one more).
int g_measuringSurfaces = 0;

// The factory is installed as a plain function without arguments, so its metrics and its count
// travel through the two globals. The metrics are read when a surface is made, so a change affects
// later surfaces only.
std::unique_ptr<CDC> CreateTestMeasuringDC()
{
    ++g_measuringSurfaces;
    return std::make_unique<CRecordingDC>(g_measuringMetrics);
}

// Both globals are reset before each test, because some tests change the metrics and the counts
// are compared with exact numbers. Tests written with plain TEST don't get this and must install a
// measuring surface themselves if they need one.
class TextShapeTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_measuringMetrics = kMetrics;
        g_measuringSurfaces = 0;
        SetMeasuringDCFactory(&CreateTestMeasuringDC);
    }
    void TearDown() override { InstallRecordingMeasuringDC(); }

    // The default arguments equal those of a new shape: centred (2) and in the middle (1).
    static std::unique_ptr<CSvgShapeText> MakeText(const std::string& text, int justify = 2, int vAlign = 1)
    {
        auto shape = std::make_unique<CSvgShapeText>();
        shape->SetTextString(text);
        shape->SetJustify(justify);
        shape->SetVAlign(vAlign);
        return shape;
    }

    // Draws the shape in the bounds on a fresh recording surface.
    static CRecordingDC Paint(CSvgShapeText& shape, const CRect& bounds, const RecordingTextMetrics& metrics = kMetrics)
    {
        CRecordingDC dc(metrics);
        // Drawing also leaves its layout in the shape. Many tests ignore the returned surface and
        // call this only so that the block, the line widths and the SVG can be read afterwards.
        shape.Draw(&dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        return dc;
    }

    // Builds the expected line element: a line break, one tab per depth, then the position. The
    // text goes in as given, so callers must pass it already escaped.
    static std::string Tspan(int depth, int x, int y, const std::string& text)
    {
        return "\r\n" + std::string(static_cast<std::size_t>(depth), '\t') + "<tspan x='" + std::to_string(x)
            + "' y='" + std::to_string(y) + "'>" + text + "</tspan>";
    }
};

std::vector<std::string> LineTexts(const CSvgShapeText& shape)
{
    std::vector<std::string> texts;
    for (const CSvgTextLine& line : shape.GetLines())
        texts.push_back(line.GetTextString());
    return texts;
}

// N line feeds give N + 1 lines: empty text still has one empty line, and a trailing line feed
// adds an empty last one. Only one carriage return is dropped at a break, so "A\r\r\nB\rC" keeps
// "A\r".
TEST(TextLines, SplitAtLineFeedsDroppingTheCarriageReturnBefore)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "", { "" } },
        { "A", { "A" } },
        { "A\r\nB\r\n", { "A", "B", "" } },
        { "\r\n", { "", "" } },
        { "\r\n\r\nx", { "", "", "x" } },
        { "one two\r\nthree", { "one two", "three" } },
        // A bare line feed keeps the character before it; a carriage return
        // that is not followed by a line feed stays in its line.
        { "A\nB", { "A", "B" } },
        { "\nA", { "", "A" } },
        { "A\r\r\nB\rC", { "A\r", "B\rC" } },
    };
    for (const Case& c : cases) {
        // Printing through std::string shows the control characters as escapes, so a failing case
        // can be told from its neighbours.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        // The free function and the shape's own line list are held to the same result, so the two
        // can't drift apart.
        EXPECT_EQ(SplitTextLines(c.text), c.lines);
        CSvgShapeText shape;
        shape.SetTextString(c.text);
        EXPECT_EQ(LineTexts(shape), c.lines);
    }
}

TEST_F(TextShapeTest, NewShapeDefaults)
{
    CSvgShapeText shape;
    EXPECT_EQ(shape.GetJustify(), 2);
    EXPECT_EQ(shape.GetVAlign(), 1);
    EXPECT_EQ(shape.GetTextString(), "");
    EXPECT_THAT(LineTexts(shape), ElementsAre(""));
    EXPECT_FALSE(shape.GetBrush()->IsFilled());
    EXPECT_TRUE(shape.HasText());
    // The shape is its own text object, which callers reach through GetText.
    EXPECT_EQ(shape.GetText(), &shape);
    EXPECT_EQ(shape.GetFont()->GetSvgStyle(), kDefaultFontStyle);

    auto element = CreateElement(kindText);
    EXPECT_NE(dynamic_cast<CSvgShapeText*>(element->GetShape()), nullptr);
}

// The block is inset by 2 at the left and right and is as high as its lines, 2 * 16 = 32. A first
// baseline is block top + 16 - 3: for the middle case the top is 0 + 2 + 34 - 3 = 33 and the
// baseline 46, for the bottom case the top is 98 - 32 = 66 and the baseline 79.
TEST_F(TextShapeTest, VerticalAlignmentPlacesTheBlock)
{
    // Bounds (0, 0)-(200, 100), line height 16, descent 3, two lines.
    struct Case {
        int vAlign;
        CRect block;
        int firstBaseline;
    };
    const Case cases[] = {
        { 0, { 2, 2, 198, 34 }, 15 },    // top margin
        { 1, { 2, 33, 198, 65 }, 46 },   // e = (100 - 32) / 2 = 34, moved down by 34 - 3
        { 2, { 2, 66, 198, 98 }, 79 },   // bottom at 100 - 2
        { 9, { 2, 2, 198, 34 }, 15 },    // any other value acts as top
        { -1, { 2, 2, 198, 34 }, 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vAlign);
        auto shape = MakeText("ABCDE\r\nXY", 0, c.vAlign);
        // The getters below report the layout of this paint, so it has to come first.
        Paint(*shape, { 0, 0, 200, 100 });
        EXPECT_EQ(shape->GetLineHeight(), 16);
        EXPECT_EQ(shape->GetDescent(), 3);
        EXPECT_EQ(shape->GetTextBlock(), c.block);
        EXPECT_EQ(shape->GetTextLeft(), c.block.left);
        EXPECT_EQ(shape->GetTextTop(), c.block.top);
        EXPECT_EQ(shape->GetTextRight(), c.block.right);
        EXPECT_EQ(shape->GetTextBottom(), c.block.bottom);
        // The SVG is asked for in the painted bounds, so its baselines come from the block just
        // checked, the second one line height below the first.
        EXPECT_EQ(shape->GetSvg(0, 0, 200, 100, 0),
                  "\r\n<text " + std::string(kDefaultFontStyle) + ">" + Tspan(1, 2, c.firstBaseline, "ABCDE")
                      + Tspan(1, 2, c.firstBaseline + 16, "XY") + "\r\n</text>");
    }
}

TEST_F(TextShapeTest, TextTallerThanItsBoundsStaysAtTheTopMargin)
{
    // The spare height is (40 - 64) / 2 = -12. A negative offset is not applied, so the block
    // starts at 10 + 2 = 12 and runs past the lower bound to 76.
    auto middle = MakeText("1\r\n2\r\n3\r\n4", 0, 1); // 64 units in 40
    Paint(*middle, { 10, 10, 110, 50 });
    EXPECT_EQ(middle->GetTextBlock(), CRect(12, 12, 108, 76));

    // Bottom alignment has no such limit: the block ends at 48 and starts at 48 - 64 = -16, above
    // the bounds, so the first lines are the ones that stick out.
    auto bottom = MakeText("1\r\n2\r\n3\r\n4", 0, 2); // bottom edge still at 50 - 2
    Paint(*bottom, { 10, 10, 110, 50 });
    EXPECT_EQ(bottom->GetTextBlock(), CRect(12, -16, 108, 48));
}

// The screen passes an anchor point and lets the alignment mode place the text around it, while
// the SVG needs the left edge worked out from the measured width. Right-justified text is
// therefore drawn at 198 but written at 198 - 50 = 148.
TEST_F(TextShapeTest, JustificationAnchorsScreenTextAndPlacesSvgLines)
{
    // One line of width 50 in the block from 2 to 198.
    struct Case {
        int justify;
        unsigned align;
        int screenX;
        int svgX;
    };
    const Case cases[] = {
        { 0, TA_LEFT, 2, 2 },
        { 1, TA_RIGHT, 198, 148 },
        { 2, TA_CENTER, 100, 75 }, // (2 - 50 + 198) / 2
        { 5, TA_LEFT, 2, 2 },      // any other value acts as left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.justify);
        auto shape = MakeText("ABCDE", c.justify, 0);
        const CRecordingDC dc = Paint(*shape, { 0, 0, 200, 100 });
        EXPECT_THAT(dc.CallsWithPrefix("SetTextAlign("),
                    ElementsAre("SetTextAlign(" + std::to_string(c.align) + ")"));
        EXPECT_THAT(dc.CallsWithPrefix("TextOut("), ElementsAre("TextOut(" + std::to_string(c.screenX) + ",2,\"ABCDE\")"));
        // The width is stored in the line by the paint, 5 characters of 10 units, and the SVG
        // position below depends on it.
        EXPECT_EQ(shape->GetLines()[0].GetWidth(), 50);
        // Depth and baseline are passed through as given; the shape supplies the justification and
        // the block edges.
        EXPECT_EQ(shape->GetLines()[0].GetSvg(3, 15, *shape), Tspan(3, c.svgX, 15, "ABCDE"));
    }
}

TEST_F(TextShapeTest, CentredLinesOfOddWidthTruncateTowardZero)
{
    // (2 - 30 + 197) / 2 = 84.5 and (-300 - 30 - 101) / 2 = -215.5.
    auto shape = MakeText("abc", 2, 0);
    // The margins turn 0 and 199 into 2 and 197. This positive case gives 84 under truncation and
    // rounding down alike.
    Paint(*shape, { 0, 0, 199, 50 });
    EXPECT_EQ(shape->GetLines()[0].GetSvg(0, 0, *shape), Tspan(0, 84, 0, "abc"));
    // Only a negative sum tells the two roundings apart: -431 / 2 truncates to -215, where
    // rounding down would give -216.
    Paint(*shape, { -302, 0, -99, 50 });
    EXPECT_EQ(shape->GetLines()[0].GetSvg(0, 0, *shape), Tspan(0, -215, 0, "abc"));
}

TEST_F(TextShapeTest, ScreenDrawingSequence)
{
    // The trailing line break makes a third, empty line. It counts in the block height and still
    // gets its own TextOut.
    auto shape = MakeText("a b c\r\nno blanks\r\n", 2, 1);
    shape->GetFont()->SetColour(RGB(0x11, 0x22, 0x33));
    shape->SetBold(true);
    CRecordingDC dc(kMetrics);
    // A font and a colour unlike the shape's are selected first, so the end of the sequence can
    // show that the drawing puts both back.
    dc.SelectFont(CreatePointFont(90, "Prior"));
    dc.SetTextColor(RGB(1, 2, 3));
    // Drops the calls recorded by the preparation; the selected font and colour stay, as the
    // restoring calls at the end show.
    dc.Clear();
    // The anchor is the block's centre, (2 + 198) / 2 = 100, and the lines follow at 25, 41 and
    // 57. The justification is set anew for every line, since otherwise the spacing of "a b c"
    // would carry over to the next one.
    shape->Draw(&dc, 0, 0, 200, 100);
    // Three lines of 16: e = (100 - 48) / 2 = 26, block top 2 + 23 = 25.
    EXPECT_THAT(dc.Calls(), ElementsAreArray({
                                "SelectPen(0,1,#000000)",
                                "SelectBrush(null)",
                                "SaveDC()",
                                // A new font's description has no height
                                // until it is refreshed, so bolding it
                                // creates the font at the default height.
                                "SelectFont(\"Arial\",0,700,0,0,0)",
                                "SetTextColor(#112233)",
                                "SetTextAlign(6)",
                                "SetBkMode(1)",
                                "SetTextJustification(1,2)",
                                "TextOut(100,25,\"a b c\")",
                                "SetTextJustification(0,1)",
                                "TextOut(100,41,\"no blanks\")",
                                "SetTextJustification(0,0)",
                                "TextOut(100,57,\"\")",
                                "SelectFont(\"Prior\",-12,0,0,0,0)",
                                "SetTextColor(#010203)",
                                "RestoreDC(1)",
                                "SelectPen(0,1,#000000)",
                                "SelectBrush(#FFFFFF)",
                            }));
}

TEST_F(TextShapeTest, JustificationSharesThreeQuartersOfAUnitPerBlank)
{
    struct Case {
        const char* line;
        int extra;
        int breaks;
    };
    // The extra is blanks * 3 / 4 cut to a whole number: 1 gives 0, 2 gives 1 (1.5), 3 gives 2
    // (2.25) and 4 gives 3. Leading and trailing blanks count too, as the line of three blanks
    // shows.
    const Case cases[] = { { "x", 0, 0 }, { "a b", 0, 1 }, { "a b c", 1, 2 }, { "   ", 2, 3 }, { "a b c d e", 3, 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CRecordingDC dc(kMetrics);
        CSvgTextLine(c.line).Draw(&dc, 5, 6);
        // The justification must come before the output, because it acts on text drawn after it.
        EXPECT_EQ(dc.Calls()[0], "SetTextJustification(" + std::to_string(c.extra) + "," + std::to_string(c.breaks) + ")");
        EXPECT_EQ(dc.Calls()[1].rfind("TextOut(5,6,", 0), 0u);
    }
}

TEST_F(TextShapeTest, SvgOfTwoCentredLinesAtDepth)
{
    auto element = CreateElement(kindText);
    element->SetPoints(0, 0, 200, 100);
    auto* shape = static_cast<CSvgShapeText*>(element->GetShape());
    shape->SetTextString("ABCDE\r\nXYZ");
    CRecordingDC dc(kMetrics);
    element->Draw(&dc);
    // The element adds a group at the depth given, so the text sits one level deeper and its lines
    // two. The shorter line starts further right: (2 - 30 + 198) / 2 = 85 against 75.
    EXPECT_EQ(element->GetSvg(1), "\r\n\t<g>"
                                  "\r\n\t\t<text " + std::string(kDefaultFontStyle) + ">"
                                  + Tspan(3, 75, 46, "ABCDE") + Tspan(3, 85, 62, "XYZ")
                                  + "\r\n\t\t</text>"
                                    "\r\n\t</g>");
}

TEST_F(TextShapeTest, SvgEscapesCharacterDataAndKeepsUtf8)
{
    auto shape = MakeText("a & <b> 'c' \"d\"\r\nGrüße €", 2, 0);
    // The face name is escaped as an attribute value, apostrophe included.
    LOGFONT font = shape->GetFont()->GetLogFont();
    // The font is changed before the paint, so the layout kept for the SVG belongs to the new
    // font.
    font.SetFaceName("O'Neil & <Co>");
    shape->GetFont()->SetLogFont(font);
    Paint(*shape, { 0, 0, 200, 100 });
    const std::string svg = shape->GetSvg(0, 0, 200, 100, 0);
    EXPECT_NE(svg.find("font-family='O&apos;Neil &amp; &lt;Co&gt;' "), std::string::npos) << svg;
    // 15 characters wide 150, 7 code points wide 70.
    EXPECT_NE(svg.find(Tspan(1, 25, 15, "a &amp; &lt;b&gt; 'c' \"d\"")), std::string::npos) << svg;
    // Widths count code points of the unescaped text. The second line has 10 bytes, which would
    // place it at 50 rather than 65; counting the escaped form of the first would move that one as
    // well.
    EXPECT_NE(svg.find(Tspan(1, 65, 31, "Grüße €")), std::string::npos) << svg;
}

TEST_F(TextShapeTest, EmptyTextDrawsNothingAndWritesNoElement)
{
    auto element = CreateElement(kindText);
    element->SetPoints(0, 0, 200, 100);
    CRecordingDC dc(kMetrics);
    element->Draw(&dc);
    EXPECT_EQ(dc.CountCalls("TextOut("), 0u);
    // Empty text returns before the device state is saved, so there is nothing to restore either.
    EXPECT_EQ(dc.CountCalls("SaveDC("), 0u);
    EXPECT_EQ(element->GetShape()->GetSvg(0, 0, 200, 100, 1), "");
    // The element still writes its group, so only the shape's own part is missing.
    EXPECT_EQ(element->GetSvg(1), "\r\n\t<g>\r\n\t</g>");
    EXPECT_TRUE(element->HitTest(50, 50)); // still there to be selected
    // With nothing to place, writing the SVG must not make a measuring surface.
    EXPECT_EQ(g_measuringSurfaces, 0);
}

TEST_F(TextShapeTest, OutlineDrawsNothing)
{
    // The shape has text here, so the empty call list comes from the outline drawing itself and
    // not from the empty-text case.
    auto shape = MakeText("text");
    CRecordingDC dc(kMetrics);
    shape->DrawOutline(&dc, 0, 0, 100, 100);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(TextShapeTest, ReversedBoundsAreLaidOutInTheRectangleTheySpan)
{
    for (int vAlign : { 0, 1, 2 }) {
        SCOPED_TRACE(vAlign);
        // Right justification is used because it depends on the right edge: if left and right were
        // taken unswapped, the anchor would move.
        auto forward = MakeText("ABCDE\r\nXY", 1, vAlign);
        auto reversed = MakeText("ABCDE\r\nXY", 1, vAlign);
        const CRecordingDC a = Paint(*forward, { 0, 0, 200, 100 });
        const CRecordingDC b = Paint(*reversed, { 200, 100, 0, 0 });
        EXPECT_EQ(reversed->GetTextBlock(), forward->GetTextBlock());
        EXPECT_EQ(a.Calls(), b.Calls());
        // The writer gets the corners reversed as well, so it has to order them before comparing
        // them with the kept layout and placing the lines.
        EXPECT_EQ(reversed->GetSvg(200, 100, 0, 0, 1), forward->GetSvg(0, 0, 200, 100, 1));
    }
}

TEST_F(TextShapeTest, TextRectIsTheBlockWithAFrameOfTwo)
{
    auto shape = MakeText("ABCDE\r\nXY", 0, 0);
    Paint(*shape, { 0, 0, 200, 100 });
    // The block is (2, 2)-(198, 34) with two lines of 16 from the top; growing it by 2 on each
    // side gives this rectangle.
    EXPECT_EQ(shape->GetTextRect(), CRect(0, 0, 200, 36));
}

TEST_F(TextShapeTest, ExtremeBoundsAndLineCountsStayInRange)
{
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    std::string many;
    // The trailing break makes 5001 lines. At a line height of 1,000,001 the block would be about
    // 5 * 10^9 units high, beyond the range of int, and so is the span of the bounds themselves.
    for (int i = 0; i < 5000; ++i)
        many += "x\r\n";
    for (int vAlign : { 0, 1, 2 }) {
        auto shape = MakeText(many, 1, vAlign);
        // The measuring surface gets the same height, so a layout redone while writing the SVG
        // meets the same extreme numbers.
        g_measuringMetrics.tmHeight = 1'000'000;
        Paint(*shape, { lo, lo, hi, hi }, g_measuringMetrics);
        const std::string svg = shape->GetSvg(lo, lo, hi, hi, 1);
        EXPECT_NE(svg.find("</text>"), std::string::npos);
        // A sum that wrapped round would put the bottom above the top.
        EXPECT_LE(shape->GetTextBlock().top, shape->GetTextBlock().bottom);
        // Called for its arithmetic alone: it grows a block that may already lie at the limits.
        shape->GetTextRect();
    }
}

TEST_F(TextShapeTest, VisitorsSeeAShapeAndTheTextCommandsSeeText)
{
    NamingShapeVisitor visitor;
    CSvgShapeText shape;
    EXPECT_TRUE(shape.Accept(visitor));
    EXPECT_TRUE(shape.AcceptText(visitor));
    // The visitor appends a name per visit, so the string also shows that Accept reports a general
    // shape and only AcceptText reports text.
    EXPECT_EQ(visitor.seen, "shape text ");
}

TEST_F(TextShapeTest, FontStyleForwarders)
{
    CSvgShapeText shape;
    EXPECT_FALSE(shape.IsBold());
    shape.SetBold(true);
    shape.SetItalic(true);
    shape.SetUnderline(true);
    EXPECT_TRUE(shape.IsBold());
    EXPECT_TRUE(shape.IsItalic());
    EXPECT_TRUE(shape.IsUnderline());
    // The weight is read from the created font here, which shows that the setters rebuild the font
    // and don't just note the flag.
    EXPECT_EQ(shape.GetFont()->GetCreatedFont().lfWeight, 700);
    shape.SetBold(false);
    EXPECT_EQ(shape.GetFont()->GetLogFont().lfWeight, 400);
}

// --- The layout the SVG is written from -------------------------------------

TEST_F(TextShapeTest, UndrawnTextWritesTheSameSvgAsAfterDrawing)
{
    for (int justify : { 0, 1, 2 }) {
        for (int vAlign : { 0, 1, 2 }) {
            SCOPED_TRACE(testing::Message() << justify << " " << vAlign);
            auto undrawn = CreateElement(kindText);
            undrawn->SetPoints(30, 40, 250, 190);
            auto* shape = static_cast<CSvgShapeText*>(undrawn->GetShape());
            shape->SetTextString("first line\r\nthe second & last one\r\n");
            shape->SetJustify(justify);
            shape->SetVAlign(vAlign);
            // The copy is taken after the settings but before any SVG is written, so it can't
            // inherit a layout from the original.
            auto drawn = undrawn->Clone();

            const std::string before = undrawn->GetSvg(1);
            CRecordingDC dc(kMetrics);
            drawn->Draw(&dc);
            EXPECT_EQ(before, drawn->GetSvg(1));
            // Writing a second time must give the same text, whether or not the first call kept
            // its layout.
            EXPECT_EQ(undrawn->GetSvg(1), before);
        }
    }
}

TEST_F(TextShapeTest, TheLastScreenLayoutIsKeptWhileItFitsTheBounds)
{
    auto shape = MakeText("ABCDE\r\nXY", 1, 2);
    // The screen measures differently from the measuring surface: as long
    // as nothing changed since the paint, the SVG shows what the screen did.
    RecordingTextMetrics screen = kMetrics;
    // Only the screen's metrics differ, so the origin of a layout shows in its numbers: "ABCDE" is
    // 40 wide and starts at 198 - 40 = 158, where the measuring surface would give 148.
    screen.charWidth = 8;
    screen.tmHeight = 20;
    Paint(*shape, { 0, 0, 200, 100 }, screen);
    const std::string svg = shape->GetSvg(0, 0, 200, 100, 0);
    EXPECT_EQ(g_measuringSurfaces, 0);
    // Line height 21, block 56 .. 98; right edge 198.
    EXPECT_NE(svg.find(Tspan(1, 158, 74, "ABCDE")), std::string::npos) << svg;
    // The first baseline is 56 + 21 - 3 = 74 and the second 95; "XY" is 16 wide, so it starts at
    // 182.
    EXPECT_NE(svg.find(Tspan(1, 182, 95, "XY")), std::string::npos) << svg;
    EXPECT_EQ(shape->GetSvg(0, 0, 200, 100, 0), svg);
    EXPECT_EQ(g_measuringSurfaces, 0);
}

TEST_F(TextShapeTest, StaleLayoutIsRedoneForTheBoundsGiven)
{
    // What a fresh shape writes for the same state, laid out on the
    // measuring surface.
    auto expected = [](const CSvgShapeText& model, const CRect& bounds) {
        CSvgShapeText fresh;
        fresh.SetTextString(model.GetTextString());
        fresh.SetJustify(model.GetJustify());
        fresh.SetVAlign(model.GetVAlign());
        fresh.GetFont()->Assign(*model.GetFont());
        // This shape was never drawn, so it has no layout to reuse and must measure. It makes a
        // surface each time, which matters wherever the count is checked.
        return fresh.GetSvg(bounds.left, bounds.top, bounds.right, bounds.bottom, 2);
    };

    auto shape = MakeText("ABCDE\r\nXY", 0, 1);
    Paint(*shape, { 0, 0, 200, 100 });
    const std::string painted = shape->GetSvg(0, 0, 200, 100, 2);

    // Moved without a repaint.
    EXPECT_EQ(shape->GetSvg(50, 60, 250, 160, 2), expected(*shape, { 50, 60, 250, 160 }));
    // Guards the comparison above: if bounds made no difference to the output, equality would
    // prove nothing.
    EXPECT_NE(shape->GetSvg(50, 60, 250, 160, 2), painted);
    // Resized without a repaint.
    EXPECT_EQ(shape->GetSvg(0, 0, 300, 40, 2), expected(*shape, { 0, 0, 300, 40 }));
    // Text, font and vertical alignment changed without a repaint.
    Paint(*shape, { 0, 0, 200, 100 });
    shape->SetTextString("one\r\ntwo\r\nthree");
    EXPECT_EQ(shape->GetSvg(0, 0, 200, 100, 2), expected(*shape, { 0, 0, 200, 100 }));
    Paint(*shape, { 0, 0, 200, 100 });
    shape->SetVAlign(2);
    EXPECT_EQ(shape->GetSvg(0, 0, 200, 100, 2), expected(*shape, { 0, 0, 200, 100 }));
    Paint(*shape, { 0, 0, 200, 100 });
    LOGFONT bigger = CreatePointFont(200, "Arial");
    shape->GetFont()->SetLogFont(bigger);
    shape->GetFont()->Recreate();
    // The fixed metrics ignore the font, so a bigger one can't be seen in the coordinates. The
    // count is used instead, and is cleared because the earlier steps have raised it.
    g_measuringSurfaces = 0;
    shape->GetSvg(0, 0, 200, 100, 2);
    EXPECT_EQ(g_measuringSurfaces, 1);
    // Justification only moves the lines inside the kept layout.
    Paint(*shape, { 0, 0, 200, 100 });
    shape->SetJustify(2);
    // Worked out before the count is cleared, because the helper makes a measuring surface of its
    // own.
    const std::string centred = expected(*shape, { 0, 0, 200, 100 });
    g_measuringSurfaces = 0;
    // The lines take their x from the kept block and widths at the time of writing, so a new
    // justification needs no new measuring.
    EXPECT_EQ(shape->GetSvg(0, 0, 200, 100, 2), centred);
    EXPECT_EQ(g_measuringSurfaces, 0);
}

TEST_F(TextShapeTest, LoadedTextIsLaidOutForItsSvg)
{
    auto shape = MakeText("ABCDE\r\nXY", 1, 2);
    Paint(*shape, { 0, 0, 200, 100 });
    const std::string drawn = shape->GetSvg(0, 0, 200, 100, 1);
    const auto loaded = modeltest::LoadObject<CSvgShapeText>(modeltest::StoreObject(shape.get()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetSvg(0, 0, 200, 100, 1), drawn);
    // The layout is not part of the stored form, so the loaded shape measures once; the painted
    // original needed no surface.
    EXPECT_EQ(g_measuringSurfaces, 1);
}

TEST(TextShapeMeasuring, TheTestsSurfaceLaysOutWithTheFixedMetrics)
{
    // Without the fixture, the factory in place could be whichever an earlier test left, so the
    // test installs its own.
    InstallRecordingMeasuringDC();
    CSvgShapeText shape;
    shape.SetTextString("ABC");
    shape.SetJustify(0);
    shape.SetVAlign(0);
    const RecordingTextMetrics fixed;
    // Baseline: top margin 2 + line height - descent.
    const int baseline = 2 + fixed.tmHeight + fixed.tmExternalLeading - fixed.tmDescent;
    EXPECT_NE(shape.GetSvg(0, 0, 100, 100, 0).find("<tspan x='2' y='" + std::to_string(baseline) + "'>ABC</tspan>"),
              std::string::npos);
}

TEST(TextShapeMeasuring, ExportWithTheRealFontsMatchesTheEditorsPaint)
{
    // The application installs the measuring surface of the real fonts; an
    // export that never paints must give what the view's painting gives.
    InstallQtMeasuringDC();
    for (int justify : { 0, 1, 2 }) {
        SCOPED_TRACE(justify);
        auto undrawn = CreateElement(kindText);
        undrawn->SetPoints(20, 30, 320, 230);
        auto* shape = static_cast<CSvgShapeText*>(undrawn->GetShape());
        // Lines of very different widths make right and centred positions depend on real glyph
        // widths, and the last line adds escaping and characters beyond ASCII.
        shape->SetTextString("Wide WWW line\r\nill\r\nGrüße & <more>");
        shape->SetJustify(justify);
        shape->GetFont()->SetLogFont(CreatePointFont(140, "Arial"));
        shape->GetFont()->Recreate();
        shape->SetBold(true);
        auto drawn = undrawn->Clone();

        const std::string exported = undrawn->GetSvg(1);
        // The image only gives the painter something to draw on; its pixels are not checked. It is
        // declared before the painter so that it outlives it, as Qt requires of a paint device.
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        CQtDC dc(painter);
        drawn->Draw(&dc);
        EXPECT_EQ(drawn->GetSvg(1), exported);
    }
    // The factory is global, so the recording one is put back for the tests that run afterwards.
    InstallRecordingMeasuringDC();
}

// --- Stored form -----------------------------------------------------------

TEST_F(TextShapeTest, StoredFormAfterTheBaseAndTheFont)
{
    // Justification 1 and alignment 0 differ from the defaults 2 and 1, so loading has to read
    // them for the checks below to pass.
    auto shape = MakeText("Hi\r\nyou", 1, 0);
    shape->GetFont()->SetColour(RGB(0x10, 0x20, 0x30));
    shape->GetFont()->SetSize(14);
    const modeltest::Bytes bytes = modeltest::StoreObject(shape.get());

    using modeltest::ByteBuilder;
    ByteBuilder expected;
    expected.ClassRecord("CSvgShapeText").U16(0x8001);                    // object 2, class reference
    expected.F64(0.0).F64(1.0).F64(0.0).F64(1.0);                         // relative position
    expected.U32(0).ClassRecord("kvPen").I32(1).I32(0);                   // pen (class 3)
    expected.U32(0x00FFFFFF).ClassRecord("kvBrush").I32(0).I32(0);        // brush (class 4), unfilled
    expected.U16(0).U16(0);                                               // the two point lists
    expected.U16(0x8001);                                                 // version marker
    // Red is the lowest byte of a colour, so RGB(0x10, 0x20, 0x30) is stored as the number
    // 0x00302010.
    expected.ClassRecord("kvFont").U32(0x00302010);                       // font (class 5), colour
    expected.U8(1).U8(0).I32(0).I32(-15).U8(0).I32(0).U8(0).U8(0).U8(0).U8(0).U8(0).I32(0).I32(0);
    // The face name fills a fixed field of 32 bytes: 5 letters and 27 zeros.
    expected.I32(14).Ascii("Arial").Zeros(27);                            // size, face name
    // The text is preceded by its length in bytes, 2 + 2 + 3 = 7 with the line break counted. The
    // split lines are not stored, so loading has to split the text again.
    expected.U8(7).Ascii("Hi\r\nyou").I32(1).I32(0);                      // text, justify, align
    EXPECT_EQ(modeltest::HexDump(bytes), modeltest::HexDump(expected.Get()));

    const auto loaded = modeltest::LoadObject<CSvgShapeText>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetTextString(), "Hi\r\nyou");
    EXPECT_THAT(LineTexts(*loaded), ElementsAre("Hi", "you"));
    EXPECT_EQ(loaded->GetJustify(), 1);
    EXPECT_EQ(loaded->GetVAlign(), 0);
    EXPECT_EQ(loaded->GetFont()->GetColour(), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(loaded->GetFont()->GetSize(), 14);
    EXPECT_FALSE(loaded->GetBrush()->IsFilled());
    // Storing the loaded shape again must give identical bytes, which also covers fields that have
    // no check of their own here.
    EXPECT_EQ(modeltest::StoreObject(loaded.get()), bytes);
}

TEST_F(TextShapeTest, CutShortRecordIsAnEndOfFile)
{
    auto shape = MakeText("some text", 0, 0);
    const modeltest::Bytes bytes = modeltest::StoreObject(shape.get());
    // The record ends with two 4-byte numbers after the text. Cutting 4 bytes removes the
    // alignment, 8 the justification too, and 9 also the last character of the text.
    for (std::size_t cut : { std::size_t { 4 }, std::size_t { 8 }, std::size_t { 9 } }) {
        SCOPED_TRACE(cut);
        const modeltest::Bytes shorter(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(Outcome([&] { modeltest::LoadObject<CSvgShapeText>(shorter); }), "endOfFile");
    }
}

} // namespace
