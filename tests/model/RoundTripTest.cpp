// A drawing using every part of the model built so far: written, read back
// and written again gives the same bytes, the same SVG, and the SVG is
// well-formed XML.
#include "ModelTestSupport.h"

#include "model/SvgDocument.h"
#include "shapes/SvgShapeRect.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace modeltest;

namespace {

// Builds one drawing that mixes the model's features and sends it through storing, loading,
// cloning and SVG output, comparing results with the original or with literal text. The shared
// builder fills an empty drawing in a fixed order, and the later tests rely on that order and on
// its exact coordinates. Byte comparison is the main check, since a field lost in reading shows up
// when the copy is written again. The SVG is also handed to an external XML parser through
// temporary files. This helper fills in one motion animation; a repeat of -1 is written as
// indefinite.
std::unique_ptr<CSvgAnimation> Animation(int dx, int dy, int repeat, int freeze, int fromCurrent, double begin,
                                         double duration)
{
    auto a = std::make_unique<CSvgAnimation>();
    a->m_nDx = dx;
    a->m_nDy = dy;
    a->m_nRepeat = repeat;
    a->m_bFreeze = freeze;
    a->m_bFromCurrent = fromCurrent;
    a->m_dBegin = begin;
    a->m_dDuration = duration;
    return a;
}

void BuildRichDrawing(CSvgDocument& drawing)
{
    drawing.SetBackgroundColor(RGB(200, 220, 255));

    auto rounded = MakeElement(kindRect, 20, 30, 220, 130);
    // The cast is unchecked and holds only because the element was created with kindRect.
    static_cast<CSvgShapeRect*>(rounded->GetShape())->SetCornerRadii(12, 8);
    rounded->GetShape()->SetPenStyle(kvPen(PS_DASH, 3, RGB(255, 0, 0)));
    rounded->GetShape()->SetBrushStyle(kvBrush(RGB(0, 128, 0)));
    // The ampersand, quotes and angle brackets need escaping inside a single-quoted XML attribute.
    rounded->SetHyperlink("http://example.com/a?b=1&c='2'<3>");
    rounded->GetAnimations()->Add(Animation(100, 0, -1, 1, 1, 0.0, 5.0));
    // This one differs from the first in each argument: a counted repeat, no freeze, a path that
    // ends at the origin, and a duration that needs rounding to two decimals.
    rounded->GetAnimations()->Add(Animation(30, -20, 3, 0, 0, 1.25, 123.456));
    // Ownership moves into the drawing and the local pointer is empty afterwards, so styling has
    // to be complete before this call.
    drawing.Add(std::move(rounded));

    auto ellipse = MakeElement(kindEllipse, 400, 300, 250, 150); // drawn upwards to the left
    kvBrush hollow(RGB(1, 2, 3));
    hollow.SetFilled(false);
    ellipse->GetShape()->SetBrushStyle(hollow);
    ellipse->GetShape()->SetPenStyle(kvPen(PS_DOT, 0, RGB(0, 0, 255)));
    drawing.Add(std::move(ellipse));

    auto placed = MakeElement(kindRect, 500, 100, 700, 200);
    // The fractions depend only on the two rectangles' proportions. Applied to 500,100 to 700,200
    // they place the shape at 550,120 to 650,200.
    placed->GetShape()->SetRelativePosition(CRect(0, 0, 100, 50), CRect(25, 10, 75, 50));
    placed->GetShape()->SetPenStyle(kvPen(PS_NULL, 2, RGB(9, 9, 9)));
    static_cast<CSvgShapeRect*>(placed->GetShape())->SetCornerRadii(0, 7);
    placed->GetAnimations()->Add(Animation(0, 50, 0, 1, 1, 2.0, 0.5));
    drawing.Add(std::move(placed));

    auto plain = MakeElement(kindRect, 0, 0, 0, 0);
    plain->SetRect(-20, -10, 40, 60); // sticks out on the left and top
    plain->SetHyperlink("page.svg");
    drawing.Add(std::move(plain));

    // Makes a rectangle, an ellipse and a rectangle. Both classes already occur above, so these go
    // through the short class references in the stored form. Their lower edge, 760, sets the
    // height of the SVG.
    for (int i = 0; i < 3; ++i) // several of a class: class tags after the first
        drawing.Add(MakeElement(i % 2 ? kindEllipse : kindRect, 10 * i, 700, 10 * i + 5, 760));
}

TEST(RoundTrip, ReadingAndWritingAgainGivesTheSameBytesAndText)
{
    CSvgDocument drawing;
    BuildRichDrawing(drawing);
    const Bytes bytes = drawing.ToBytes();

    CSvgDocument loaded;
    // Zero bytes left proves that reading consumed exactly what was written; a reader that stopped
    // early could otherwise go unnoticed.
    EXPECT_EQ(LoadFields(loaded, bytes), 0u);
    ASSERT_EQ(loaded.GetCount(), drawing.GetCount());
    EXPECT_EQ(loaded.GetBackgroundColor(), RGB(200, 220, 255));
    // An owner is a plain pointer, so it must be rebuilt on loading to point at the new element,
    // not at one in the source drawing.
    for (int i = 0; i < loaded.GetCount(); ++i)
        EXPECT_EQ(loaded.GetAt(i)->GetShape()->GetOwner(), loaded.GetAt(i)) << "element " << i;
    EXPECT_EQ(HexDump(loaded.ToBytes()), HexDump(bytes));
    EXPECT_EQ(loaded.GetSvg(), drawing.GetSvg());
}

TEST(RoundTrip, ThroughFilesOnDisk)
{
    CSvgDocument drawing;
    BuildRichDrawing(drawing);
    // Only a free path is reserved here: the constructor removes its file again, so SaveFile has
    // to create it. The path is removed when the test leaves this scope.
    TempFile file(".dkd");
    drawing.SaveFile(file.Path());
    // ReadText gives an empty string when the file cannot be opened, so a failed save ends as a
    // mismatch below.
    const std::string written = ReadText(file.Path());
    EXPECT_EQ(Bytes(written.begin(), written.end()), drawing.ToBytes());

    CSvgDocument loaded;
    loaded.LoadFile(file.Path());
    EXPECT_EQ(loaded.ToBytes(), drawing.ToBytes());
}

TEST(RoundTrip, AClonedElementWritesLikeItsSource)
{
    CSvgDocument drawing;
    BuildRichDrawing(drawing);
    for (int i = 0; i < drawing.GetCount(); ++i) {
        const auto copy = drawing.GetAt(i)->Clone();
        // Each call uses a fresh archive, so class numbering starts over and the two streams can
        // be compared directly.
        EXPECT_EQ(StoreObject(copy.get()), StoreObject(drawing.GetAt(i))) << "element " << i;
        EXPECT_EQ(copy->GetSvg(1), drawing.GetAt(i)->GetSvg(1));
    }
}

TEST(RoundTrip, SvgTextOfTheRichDrawing)
{
    CSvgDocument drawing;
    BuildRichDrawing(drawing);
    const std::string svg = drawing.GetSvg();
    // The size is the furthest element edge plus 10: 700 + 10 wide and 760 + 10 high. The width
    // follows the element's right corner at 700, not its placed shape, which ends at 650.
    EXPECT_NE(svg.find("width='710' height='770' viewBox='0 0 710 770'>"), std::string::npos) << svg;
    // The link encloses the group, and the animations follow the shape inside it. Times are padded
    // to five characters with two decimals, so 0.0 becomes ' 0.00s' and 123.456 becomes '123.46s'.
    EXPECT_NE(svg.find("\r\n\t<a xlink:href='http://example.com/a?b=1&amp;c=&apos;2&apos;&lt;3&gt;'>\t\r\n\t<g>"
                       "\r\n\t\t<rect x='20' y='30' width='199' height='99' rx='12' ry='8' stroke='#FF0000' "
                       "stroke-width='3' stroke-dasharray='24 8' fill='#008000'/>"
                       "\r\n\t<animateMotion path='M0,0 L100,0' begin=' 0.00s' dur=' 5.00s' fill='freeze' "
                       "repeatCount='indefinite' />"
                       "\r\n\t<animateMotion path='M30,-20 L0,0' begin=' 1.25s' dur='123.46s'  repeatCount='3' />"
                       "\r\n\t</g>\r\n\t</a>"),
              std::string::npos)
        << svg;
    // Drawn from 400,300 to 250,150, the centre is 650 / 2 = 325 and 450 / 2 = 225, and the radius
    // is 149 / 2 = 74. A pen of width 0 is still written with its colour and dash pattern.
    EXPECT_NE(svg.find("\r\n\t<g>\r\n\t\t<ellipse cx='325' cy='225' rx='74' ry='74' stroke='#0000FF' stroke-width='0' "
                       "stroke-dasharray='4 4' fill='none'/>\r\n\t</g>"),
              std::string::npos)
        << svg;
    // A null pen style adds no dash pattern, yet its colour and width still appear.
    EXPECT_NE(svg.find("\r\n\t\t<rect x='550' y='120' width='99' height='79' rx='0' ry='7' stroke='#090909' "
                       "stroke-width='2'  fill='#FFFFFF'/>"),
              std::string::npos)
        << svg;
    EXPECT_EQ(svg.substr(svg.size() - 8), "\r\n</svg>");
}

TEST(RoundTrip, SvgIsWellFormedXml)
{
    // The set-up installs it: without it the check would pass unseen.
    ASSERT_EQ(std::system("command -v xmllint > /dev/null 2>&1"), 0) << "xmllint is not installed (scripts/setup.sh)";
    CSvgDocument drawing;
    BuildRichDrawing(drawing);
    // Replaces the plain rectangle's link, the fourth element added. It brings in a double quote,
    // which the first link does not have.
    drawing.GetAt(3)->SetHyperlink("a\"b&c<d>'e");
    TempFile file(".svg");
    TempFile report(".txt");
    // Namespace errors (an undeclared xlink prefix) do not change xmllint's
    // exit code, so anything it prints counts as a failure too.
    const std::string command = "xmllint --noout --nonet '" + file.Path() + "' > '" + report.Path() + "' 2>&1";
    // The command holds only the path, so the file may be written after the command was built, and
    // rewritten for the second run.
    WriteFileAtomically(file.Path(), drawing.GetSvg());
    // The exit code is needed besides the report: ReadText also returns an empty string for a
    // report that was never created.
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadText(report.Path()), "");

    // A drawing without elements must give a complete document too. The shell redirection
    // truncates the report, so nothing from the first run remains in it.
    CSvgDocument empty;
    WriteFileAtomically(file.Path(), empty.GetSvg());
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadText(report.Path()), "");
}

} // namespace
