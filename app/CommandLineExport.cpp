#include "app/CommandLineExport.h"

#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MeasuringDC.h"
#include "platform/Stream.h"
#include "platform/Translation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::string Tr(const char* text)
{
    return Translate("CommandLine", text);
}

// Raised for failures of the export itself; the text is the whole message.
class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture larger than this is refused rather than allocated: a sane
// drawing fits the 4096 x 4096 canvas, and one whose elements were moved far
// outside must not take the machine's memory. --max-megapixels raises the
// ordinary cap only up to these.
constexpr int kMaxPictureSide = 32767;
constexpr std::int64_t kMaxPicturePixels = std::int64_t { 1 } << 28;

// The extension of a file name in lower case, without its dot; empty for
// none.
std::string LowerExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// A drawing file opens with the class record of CSvgDocument: the new-class
// tag, a schema word, the name's length and the name. Any schema counts, so
// that a drawing of another schema is refused for its schema rather than
// misread as a stencil.
bool StartsLikeDrawing(std::span<const std::uint8_t> bytes)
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

// A stencil opens with its element count and, unless it is empty, the class
// record of its first element: the new-class tag, a schema word and a class
// name of the program's own. An empty one is the count and nothing else. A
// file that is neither (a drawing with a damaged head, a file of zeros) is
// no stencil, however its first bytes would read as one. bytes are the
// file's first bytes, length its whole length.
bool StartsLikeStencil(std::span<const std::uint8_t> bytes, std::uint64_t length)
{
    const auto word = [&](std::size_t at) {
        return at + 2 <= bytes.size() ? bytes[at] | (bytes[at + 1] << 8) : -1;
    };
    std::size_t at = 2;
    std::uint64_t count = static_cast<std::uint64_t>(word(0));
    if (word(0) == 0xFFFF) {
        if (bytes.size() < 6)
            return false;
        count = static_cast<std::uint64_t>(word(2)) | static_cast<std::uint64_t>(word(4)) << 16;
        at = 6;
    }
    if (word(0) < 0)
        return false;
    if (count == 0)
        return length == at;
    static constexpr std::string_view prefix = "CSvg";
    const int nameLength = word(at + 4);
    return word(at) == 0xFFFF && nameLength >= static_cast<int>(prefix.size())
        && bytes.size() >= at + 6 + prefix.size()
        && std::equal(prefix.begin(), prefix.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 6));
}

void ReadStencilInto(CArchive& ar, CSvgDocument& drawing)
{
    CSvgList stencil;
    stencil.Load(ar);
    drawing.AddAll(std::move(stencil));
}

// Reads a drawing, or a stencil whose elements become a drawing's. The name
// says which (.dkd a drawing, .dks a stencil, in any case); only for another
// name does the content, and what is not plainly a stencil is read as a
// drawing, so that a damaged drawing is reported as one instead of loading
// as an empty stencil. Archive and file errors propagate, naming the file.
// The file is read as the archive goes, a buffer at a time, never whole.
void ReadInput(const std::string& path, CSvgDocument& drawing)
{
    CFile file(path, CFile::Mode::read);
    const std::string extension = LowerExtension(path);
    bool isDrawing = extension == "dkd";
    if (extension != "dkd" && extension != "dks") {
        // More than either test looks at.
        std::array<std::uint8_t, 64> head {};
        const std::span<const std::uint8_t> got(head.data(), file.Read(head.data(), head.size()));
        isDrawing = StartsLikeDrawing(got) || !StartsLikeStencil(got, file.GetLength());
        file.SeekToBegin();
    }
    CArchive ar(file, CArchive::load, kFileReadBufferSize);
    if (isDrawing)
        drawing.Load(ar);
    else
        ReadStencilInto(ar, drawing);
}

// With one decimal, or in the shortest form that reads back the same;
// whatever the locale.
std::string MegapixelText(double megapixels, bool oneDecimal)
{
    char text[64];
    const auto result = oneDecimal ? std::to_chars(text, text + sizeof text, megapixels, std::chars_format::fixed, 1)
                                   : std::to_chars(text, text + sizeof text, megapixels);
    return std::string(text, result.ec == std::errc() ? result.ptr : text);
}

// The pixels of a picture, and where it lies in the drawing.
struct PictureFrame {
    int width { 0 };
    int height { 0 };
    PictureOptions picture;
};

// The part of the drawing a picture shows (the drawing's extent unless an
// area is asked for) and its size: a PNG at the size or resolution asked
// for, a PDF page a unit to the pixel, 96 to the inch.
PictureFrame PictureFrameOf(CSvgDocument& drawing, PictureFormat format, const std::string& outputPath,
                            const ExportOptions& options)
{
    ExportArea area;
    if (options.area) {
        area = *options.area;
    } else {
        drawing.ComputeExtent();
        area.x1 = drawing.GetExtent().cx;
        area.y1 = drawing.GetExtent().cy;
    }
    const double areaWidth = area.x1 - area.x0, areaHeight = area.y1 - area.y0;
    double scaleX = 1, scaleY = 1;
    if (format == PictureFormat::png && areaWidth > 0 && areaHeight > 0) {
        if (options.dpi > 0) {
            scaleX = scaleY = options.dpi / 96.0;
        } else if (options.width > 0 && options.height > 0) {
            scaleX = options.width / areaWidth;
            scaleY = options.height / areaHeight;
        } else if (options.width > 0) {
            scaleX = scaleY = options.width / areaWidth;
        } else if (options.height > 0) {
            scaleX = scaleY = options.height / areaHeight;
        }
    }
    const auto pixels = [](double length) {
        return length > 0 ? std::max<std::int64_t>(1, std::llround(std::min(length, 1e9))) : 0;
    };
    const std::int64_t width = format == PictureFormat::png && options.width > 0 ? options.width
                                                                                  : pixels(areaWidth * scaleX);
    const std::int64_t height = format == PictureFormat::png && options.height > 0 ? options.height
                                                                                    : pixels(areaHeight * scaleY);
    const std::string size = FormatText(Tr(QT_TRANSLATE_NOOP("CommandLine", "%1 x %2 pixels")),
                                        { std::to_string(width), std::to_string(height) });
    const std::int64_t count = width * height;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide
        || count > kMaxPicturePixels) {
        throw ExportError(outputPath + ": "
                          + FormatText(Tr(QT_TRANSLATE_NOOP("CommandLine", "the picture of %1 is too large")), { size }));
    }
    // A tiny file can describe a huge picture; beyond the cap it must be
    // asked for.
    const double megapixels = static_cast<double>(count) / 1e6;
    if (megapixels > options.maxMegapixels) {
        throw ExportError(outputPath + ": "
                          + FormatText(Tr(QT_TRANSLATE_NOOP("CommandLine", "the picture would be %1 (%2 megapixels), "
                                                                           "more than the %3 megapixels allowed; "
                                                                           "--max-megapixels=N raises the limit")),
                                       { size, MegapixelText(megapixels, true),
                                         MegapixelText(options.maxMegapixels, false) }));
    }
    PictureFrame frame;
    frame.width = static_cast<int>(width);
    frame.height = static_cast<int>(height);
    frame.picture.antialias = options.antialias;
    frame.picture.originX = area.x0;
    frame.picture.originY = area.y0;
    frame.picture.scaleX = scaleX;
    frame.picture.scaleY = scaleY;
    return frame;
}

std::vector<std::string> g_qtArguments { "dravik" };
// The threads an SVG export makes its text on, at most; beyond this many
// the writing of the file is what it waits for.
constexpr unsigned kMaxSvgThreads = 8;
// A drawing smaller than this is written on one thread: starting more costs
// more than they save.
constexpr int kThreadedSvgFrom = 8192;

const PicturePartApi* g_startedPart = nullptr;

// The picture part, loaded and started on first use.
const PicturePartApi& PicturePart()
{
    if (!g_startedPart) {
        std::string why;
        const PicturePartApi* part = LoadPicturePart(why);
        if (!part)
            throw ExportError(
                FormatText(Tr(QT_TRANSLATE_NOOP("CommandLine", "cannot load the picture part: %1")), { why }));
        part->start(g_qtArguments);
        g_startedPart = part;
    }
    return *g_startedPart;
}

std::thread::id g_mainThread;
// The drawing of an export whose process ends right after it, kept
// reachable so that a leak checker sees it as in use.
CSvgDocument* g_drawingLeftToExit = nullptr;

std::unique_ptr<CDC> CreateMeasuringDCOfPicturePart()
{
    // Qt is started on the main thread only; an export that lays texts out
    // on several threads starts the part before (see WriteSvgFile).
    if (std::this_thread::get_id() != g_mainThread)
        throw ExportError(Tr(QT_TRANSLATE_NOOP("CommandLine", "a text was to be measured before the fonts were loaded")));
    // Starting the part installs its own factory in place of this one.
    PicturePart();
    return CreateMeasuringDC();
}

void WritePicture(CSvgDocument& drawing, PictureFormat format, const std::string& outputPath,
                  const ExportOptions& options)
{
    const PictureFrame frame = PictureFrameOf(drawing, format, outputPath, options);
    if (options.background)
        drawing.SetBackgroundColor(*options.background);
    const PicturePartApi& part = PicturePart();
    // Opened first, so that an output that cannot be written is reported
    // before the picture is drawn.
    CAtomicOutputFile output(outputPath);
    try {
        part.render(drawing, format, frame.picture, frame.width, frame.height, output);
    } catch (const CException&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw ExportError(outputPath + ": " + e.what());
    }
    output.Commit();
}

// Whether any element has a text, whose SVG needs the real fonts.
bool AnyText(const CSvgDocument& drawing)
{
    const auto& elements = drawing.GetList().Items();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i + 16 < elements.size())
            __builtin_prefetch(elements[i + 16].get());
        const CSvgShape* shape = std::as_const(*elements[i]).GetShape();
        if (shape && shape->HasText())
            return true;
    }
    return false;
}

// The SVG goes to the file a block at a time as it is made. A large
// drawing's text is made on every processor (up to a few); its texts are
// then measured on all of them at once, so the picture part with the real
// fonts is started first, on this thread.
void WriteSvgFile(CSvgDocument& drawing, const std::string& outputPath)
{
    SvgBlockOptions svg;
    svg.threads = drawing.GetCount() >= kThreadedSvgFrom
        ? std::clamp(std::thread::hardware_concurrency(), 1u, kMaxSvgThreads)
        : 1;
    if (svg.threads > 1 && AnyText(drawing))
        PicturePart();
    CAtomicOutputFile output(outputPath);
    drawing.WriteSvg([&output](std::string_view block) { output.Write(block); }, svg);
    output.Commit();
}

void WriteOutput(CSvgDocument& drawing, ExportFormat format, const std::string& outputPath,
                 const ExportOptions& options)
{
    switch (format) {
    case ExportFormat::svg:
        WriteSvgFile(drawing, outputPath);
        return;
    case ExportFormat::dkd:
        drawing.SaveFile(outputPath);
        return;
    case ExportFormat::dks:
        drawing.GetList().WriteStencil(outputPath);
        return;
    case ExportFormat::png:
        WritePicture(drawing, PictureFormat::png, outputPath, options);
        return;
    case ExportFormat::pdf:
        WritePicture(drawing, PictureFormat::pdf, outputPath, options);
        return;
    }
}

} // namespace

std::optional<ExportFormat> ExportFormatOf(const std::string& outputPath)
{
    const std::string extension = LowerExtension(outputPath);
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

int ExportFile(const std::string& inputPath, const std::string& outputPath, std::ostream& err,
               const ExportOptions& options)
{
    const std::optional<ExportFormat> format = options.format ? options.format : ExportFormatOf(outputPath);
    if (!format) {
        err << "dravik: " << outputPath << ": "
            << Tr(QT_TRANSLATE_NOOP("CommandLine", "cannot export to this type of file; the name must end in .svg, "
                                                   ".dkd, .dks, .png or .pdf"))
            << "\n";
        return 1;
    }
    auto drawing = std::make_unique<CSvgDocument>();
    const auto leave = [&] {
        if (options.leaveDrawingToExit)
            g_drawingLeftToExit = drawing.release();
    };
    try {
        ReadInput(inputPath, *drawing);
        WriteOutput(*drawing, *format, outputPath, options);
        leave();
        return 0;
    } catch (const CException& e) {
        err << "dravik: " << e.GetErrorMessage() << '\n';
    } catch (const ExportError& e) {
        err << "dravik: " << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        err << "dravik: " << inputPath << ": " << Tr(QT_TRANSLATE_NOOP("CommandLine", "out of memory")) << "\n";
    } catch (const std::exception& e) {
        err << "dravik: " << inputPath << ": " << e.what() << '\n';
    }
    leave();
    return 1;
}

void MeasureTextsWithPicturePart(const std::vector<std::string>& qtArguments)
{
    if (!qtArguments.empty())
        g_qtArguments = qtArguments;
    g_mainThread = std::this_thread::get_id();
    SetMeasuringDCFactory(&CreateMeasuringDCOfPicturePart);
}

void StopPicturePart()
{
    if (g_startedPart)
        std::exchange(g_startedPart, nullptr)->stop();
}
