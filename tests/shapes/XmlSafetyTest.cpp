// Texts from a file may hold control characters, which XML cannot carry at
// all: the SVG leaves them out and stays well-formed.
#include "model/SvgElement.h"
#include "shapes/SvgShapeText.h"

#include <gtest/gtest.h>

TEST(XmlSafety, ControlCharactersAreLeftOutOfHyperlinksAndTexts)
{
    auto element = CreateElement(kindText);
    element->SetPoints(0, 0, 200, 60);
    element->SetHyperlink(std::string("http://a\x01.b/?x=1&y='2'\x1F"));
    auto* text = static_cast<CSvgShapeText*>(element->GetShape());
    text->SetTextString(std::string("tab\tbell\x07<end>"));

    const std::string svg = element->GetSvg(1);
    EXPECT_NE(svg.find("<a xlink:href='http://a.b/?x=1&amp;y=&apos;2&apos;'>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">tab\tbell&lt;end&gt;</tspan>"), std::string::npos) << svg;
    for (const char c : svg) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 || c == '\t' || c == '\r' || c == '\n') << "control character " << int(u);
    }
}
