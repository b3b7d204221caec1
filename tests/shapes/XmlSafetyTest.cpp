// Whatever a drawing holds, its SVG is well-formed XML that reads back as
// the user's text: characters XML cannot hold are left out, whitespace in
// attribute values stays whitespace, and a shape that has no SVG of its own
// is refused when read.
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgShape.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "shapes/SvgShapeText.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>
#include <string>

namespace {

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;

// The SVG parsed as XML, offline; null when it is not well-formed.
XmlDoc Parse(const std::string& svg)
{
    return XmlDoc(xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "drawing.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// The string value of an XPath expression over the parsed document.
std::string Evaluate(xmlDoc* doc, const char* expression)
{
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(xmlXPathNewContext(doc),
                                                                             xmlXPathFreeContext);
    xmlXPathRegisterNs(context.get(), BAD_CAST "svg", BAD_CAST "http://www.w3.org/2000/svg");
    xmlXPathRegisterNs(context.get(), BAD_CAST "xlink", BAD_CAST "http://www.w3.org/1999/xlink");
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEvalExpression(BAD_CAST expression, context.get()), xmlXPathFreeObject);
    if (!result)
        return "(no result)";
    xmlChar* text = xmlXPathCastToString(result.get());
    std::string value(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return value;
}

} // namespace

TEST(XmlSafety, HostileTextsLinksAndFaceNamesGiveWellFormedSvg)
{
    const std::string nonCharacters = "\xEF\xBF\xBE\xEF\xBF\xBF";
    CSvgDocument drawing;
    auto element = CreateElement(kindText);
    element->SetPoints(0, 0, 400, 60);
    element->SetHyperlink("http://a\x01.b/?x=1&y='2'\t\r\nz" + nonCharacters + "\xEF\xBF\xBD" + "\x1F");
    auto* text = static_cast<CSvgShapeText*>(element->GetShape());
    text->SetTextString("tab\tbell\x07<end>" + nonCharacters + "&\xEF\xA3\xBF");
    LOGFONT font = text->GetFont()->GetLogFont();
    font.SetFaceName("Face\tOne\r" + nonCharacters + "'");
    text->GetFont()->SetLogFont(font);
    drawing.Add(std::move(element));

    const std::string svg = drawing.GetSvg();
    EXPECT_NE(svg.find("<a xlink:href='http://a.b/?x=1&amp;y=&apos;2&apos;&#9;&#13;&#10;z\xEF\xBF\xBD'>"),
              std::string::npos)
        << svg;
    const XmlDoc doc = Parse(svg);
    ASSERT_TRUE(doc) << svg;
    // A parser reads the values as they were typed, less what XML cannot hold.
    EXPECT_EQ(Evaluate(doc.get(), "string(//svg:a/@xlink:href)"), "http://a.b/?x=1&y='2'\t\r\nz\xEF\xBF\xBD");
    EXPECT_EQ(Evaluate(doc.get(), "string(//svg:text/@font-family)"), "Face\tOne\r'");
    EXPECT_EQ(Evaluate(doc.get(), "string(//svg:tspan)"), "tab\tbell<end>&\xEF\xA3\xBF");
}

TEST(XmlSafety, AnElementOfTheShapeBaseClassIsABadFormat)
{
    // Built in memory, stored, read back: the base class draws nothing and
    // would write an unclosed <shape>.
    CSvgDocument drawing;
    auto element = CreateElement(kindRect);
    element->SetPoints(0, 0, 10, 10);
    element->SetShape(std::make_unique<CSvgShape>());
    drawing.Add(std::move(element));
    CMemFile file(drawing.ToBytes());
    file.SetFileName("base-shape.dkd");
    CArchive ar(file, CArchive::load);
    CSvgDocument loaded;
    try {
        loaded.Load(ar);
        FAIL() << "loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetErrorMessage(), "base-shape.dkd has a bad format.");
    }
    EXPECT_EQ(loaded.GetList().GetSize(), 0);
}
