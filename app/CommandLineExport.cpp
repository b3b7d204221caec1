#include "app/CommandLineExport.h"

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/MeasuringDC.h"
#include "platform/Stream.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Raised for failures of the export itself; the text is the whole message.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture larger than this is refused rather than allocated: a sane
// drawing fits the 4096 x 4096 canvas, and one whose elements were moved far
// outside must not take the machine's memory.
constexpr int kMaxPictureSide = 32767;
constexpr std::int64_t kMaxPicturePixels = std::int64_t { 1 } << 28;

// A drawing file opens with the class record of CSvgDocument: the new-class
// tag, a schema word, the name's length and the name. Any schema counts, so
// that a drawing of another schema is refused for its schema rather than
// misread as a stencil. No stencil can begin this way: the same bytes read as
// a list give a huge count followed by an object tag naming nothing.
bool IsDrawingFile(const std::vector<std::uint8_t>& bytes)
{
    static constexpr std::array<std::uint8_t, 2> tag { 0xFF, 0xFF };
    static constexpr std::array<std::uint8_t, 2> nameLength { 0x0C, 0x00 };
    static constexpr std::string_view name = "CSvgDocument";
    if (bytes.size() < 6 + name.size())
        return false;
    return std::equal(tag.begin(), tag.end(), bytes.begin())
        && std::equal(nameLength.begin(), nameLength.end(), bytes.begin() + 4)
        && std::equal(name.begin(), name.end(), bytes.begin() + 6);
}

// Reads a drawing, or a stencil whose elements become a drawing's. Archive
// and file errors propagate, naming the file.
void ReadInput(const std::string& path, CSvgDocument& drawing)
{
    std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    const bool isDrawing = IsDrawingFile(bytes);
    CMemFile file(std::move(bytes));
    file.SetFileName(path);
    CArchive ar(file, CArchive::load);
    if (isDrawing) {
        drawing.Serialize(ar);
        return;
    }
    CSvgList stencil;
    stencil.Serialize(ar);
    std::vector<std::unique_ptr<CSvgElement>> elements;
    elements.reserve(static_cast<std::size_t>(stencil.GetSize()));
    for (CSvgElement* element : stencil.Items())
        elements.emplace_back(element);
    stencil.RemoveAll();
    drawing.GetList().Reserve(static_cast<int>(elements.size()));
    for (auto& element : elements)
        drawing.Add(element.release());
}

CSize PictureSize(CSvgDocument& drawing, const std::string& outputPath)
{
    drawing.ComputeExtent();
    const CSize extent = drawing.GetExtent();
    if (extent.cx <= 0 || extent.cy <= 0 || extent.cx > kMaxPictureSide || extent.cy > kMaxPictureSide
        || std::int64_t { extent.cx } * extent.cy > kMaxPicturePixels) {
        throw ExportError(outputPath + ": the drawing's extent of " + std::to_string(extent.cx) + " x "
                          + std::to_string(extent.cy) + " pixels is too large for a picture");
    }
    return extent;
}

const char* g_programName = "dravik";
const PicturePartApi* g_startedPart = nullptr;

// The picture part, loaded and started on first use.
const PicturePartApi& PicturePart()
{
    if (!g_startedPart) {
        std::string why;
        const PicturePartApi* part = LoadPicturePart(why);
        if (!part)
            throw ExportError("cannot load the picture part: " + why);
        part->start(g_programName);
        g_startedPart = part;
    }
    return *g_startedPart;
}

std::unique_ptr<CDC> CreateMeasuringDCOfPicturePart()
{
    // Starting the part installs its own factory in place of this one.
    PicturePart();
    return CreateMeasuringDC();
}

void WritePicture(CSvgDocument& drawing, PictureFormat format, const PictureOptions& options,
                  const std::string& outputPath)
{
    const CSize extent = PictureSize(drawing, outputPath);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = PicturePart().render(drawing, format, options, extent.cx, extent.cy);
    } catch (const std::runtime_error& e) {
        throw ExportError(outputPath + ": " + e.what());
    }
    WriteFileAtomically(outputPath, bytes);
}

void WriteOutput(CSvgDocument& drawing, ExportFormat format, const PictureOptions& picture,
                 const std::string& outputPath)
{
    switch (format) {
    case ExportFormat::svg:
        WriteFileAtomically(outputPath, drawing.GetSvg());
        return;
    case ExportFormat::dkd:
        drawing.SaveFile(outputPath);
        return;
    case ExportFormat::dks:
        drawing.GetList().WriteStencil(outputPath);
        return;
    case ExportFormat::png:
        WritePicture(drawing, PictureFormat::png, picture, outputPath);
        return;
    case ExportFormat::pdf:
        WritePicture(drawing, PictureFormat::pdf, picture, outputPath);
        return;
    }
}

} // namespace

std::optional<ExportFormat> ExportFormatOf(const std::string& outputPath)
{
    const std::size_t slash = outputPath.find_last_of('/');
    const std::size_t dot = outputPath.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string extension = outputPath.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "svg")
        return ExportFormat::svg;
    if (extension == "dkd")
        return ExportFormat::dkd;
    if (extension == "dks")
        return ExportFormat::dks;
    if (extension == "png")
        return ExportFormat::png;
    if (extension == "pdf")
        return ExportFormat::pdf;
    return std::nullopt;
}

int ExportFile(const std::string& inputPath, const std::string& outputPath, const PictureOptions& picture,
               std::ostream& err)
{
    const std::optional<ExportFormat> format = ExportFormatOf(outputPath);
    if (!format) {
        err << "dravik: " << outputPath
            << ": cannot export to this type of file; the name must end in .svg, .dkd, .dks, .png or .pdf\n";
        return 1;
    }
    try {
        CSvgDocument drawing;
        ReadInput(inputPath, drawing);
        WriteOutput(drawing, *format, picture, outputPath);
        return 0;
    } catch (const CException& e) {
        err << "dravik: " << e.GetErrorMessage() << '\n';
    } catch (const ExportError& e) {
        err << "dravik: " << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << "dravik: " << inputPath << ": out of memory\n";
    } catch (const std::exception& e) {
        err << "dravik: " << inputPath << ": " << e.what() << '\n';
    }
    return 1;
}

void MeasureTextsWithPicturePart(const char* programName)
{
    if (programName)
        g_programName = programName;
    SetMeasuringDCFactory(&CreateMeasuringDCOfPicturePart);
}

void StopPicturePart()
{
    if (g_startedPart)
        std::exchange(g_startedPart, nullptr)->stop();
}
