// libFuzzer entry: the input is loaded as a drawing and as a stencil, the
// two ways files reach the loader. Damaged input must end in one of the
// platform's exceptions; anything else (a crash, a sanitizer report, another
// exception, a hang, runaway memory) is a finding. What loads is written back,
// turned into SVG text and painted through the Qt surface into a small
// image. What is written back must load again to the same bytes (a saved
// drawing the program cannot reopen is a finding too), and the SVG text must
// be well-formed XML.
#include "editing/EditingClasses.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "platform/Archive.h"
#include "platform/qt/QtDC.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <libxml/parser.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Finding(const char* what)
{
    std::fprintf(stderr, "LoadFuzzer: %s\n", what);
    std::abort();
}

void ExpectWellFormed(const std::string& svg)
{
    xmlDoc* doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "export.svg", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        std::fprintf(stderr, "%s\n", svg.c_str());
        Finding("an export is not well-formed XML");
    }
    xmlFreeDoc(doc);
}

// The elements' SVG inside a root that declares the namespaces they use.
std::string StandaloneSvg(const std::string& elements)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>" + elements
        + "</svg>";
}

// Painted as the views and the picture export paint, into an image small
// enough to keep the runs quick; everything is drawn, the image clips.
template <typename DrawOn> void Paint(DrawOn draw)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CQtDC dc(painter);
    draw(&dc);
}

void FuzzDrawing(const std::uint8_t* data, std::size_t size)
{
    CSvgDocument drawing;
    try {
        CMemFile file(data, size);
        CArchive ar(file, CArchive::load);
        drawing.Load(ar);
    } catch (const CException&) {
        return;
    }
    // Written before the SVG text, which may change stored fields.
    const std::vector<std::uint8_t> written = drawing.ToBytes();
    ExpectWellFormed(drawing.GetSvg());
    Paint([&](CDC* dc) { drawing.Draw(dc); });

    CSvgDocument reloaded;
    try {
        CMemFile file(written);
        CArchive ar(file, CArchive::load);
        reloaded.Load(ar);
    } catch (const CException&) {
        Finding("a drawing written back does not load");
    }
    if (reloaded.ToBytes() != written)
        Finding("a drawing written back loads to other bytes");
}

void FuzzStencil(const std::uint8_t* data, std::size_t size)
{
    CSvgList list;
    try {
        CMemFile file(data, size);
        CArchive ar(file, CArchive::load);
        list.Load(ar);
    } catch (const CException&) {
        return;
    }
    const std::vector<std::uint8_t> written = list.ToBytes();
    std::string elements;
    for (const auto& element : list.Items())
        elements += element->GetSvg(1);
    ExpectWellFormed(StandaloneSvg(elements));
    Paint([&](CDC* dc) {
        for (const auto& element : list.Items())
            element->Draw(dc);
    });

    CSvgList reloaded;
    try {
        CMemFile file(written);
        CArchive ar(file, CArchive::load);
        reloaded.Load(ar);
    } catch (const CException&) {
        Finding("a stencil written back does not load");
    }
    if (reloaded.ToBytes() != written)
        Finding("a stencil written back loads to other bytes");
}

} // namespace

// Painting needs a Qt application: a headless one, made once, and texts laid
// out with the real fonts, as the program does.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    RegisterEditingClasses();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    InstallQtMeasuringDC();
    xmlInitParser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzDrawing(data, size);
    FuzzStencil(data, size);
    return 0;
}
