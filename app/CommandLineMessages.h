#pragma once
// The command line's own messages, in one place. They are read before
// anything of Qt is loaded, so they are plain texts; "%1", "%2" stand for
// what is filled in (Fill below), as in Qt's texts.

#include <initializer_list>
#include <string>
#include <string_view>

namespace cli_text {

// Refusals of the command line (each printed after "dravik: ").
inline constexpr std::string_view kUnknownOption = "Unknown option '%1'.";
inline constexpr std::string_view kUnknownOptions = "Unknown options: %1.";
inline constexpr std::string_view kUnexpectedValue = "Unexpected value after '%1'.";
inline constexpr std::string_view kMissingValue = "Missing value after '%1'.";
inline constexpr std::string_view kAntialiasValue = "--export-antialias takes 0 or 1.";
inline constexpr std::string_view kMegapixelsValue = "--max-megapixels needs a positive number of megapixels.";
inline constexpr std::string_view kScreenshotNeeds = "--preview-and-screenshot needs a picture file name and a drawing.";
inline constexpr std::string_view kFileNameEmpty = "--export-filename needs a file name.";
inline constexpr std::string_view kExportNeedsInput = "An export needs an input file.";
inline constexpr std::string_view kFileNameOneInput =
    "--export-filename takes exactly one input file; without it, each input's outputs are named after it.";
inline constexpr std::string_view kFileNameOneType =
    "--export-filename names one file, so --export-type may name one type only; without --export-filename, "
    "the outputs are named after the input.";
inline constexpr std::string_view kUnknownType =
    "--export-type: '%1' is not a type dravik writes; it writes svg, png, pdf, dkd and dks.";
inline constexpr std::string_view kNoType = "--export-type needs at least one type, such as svg or png.";
inline constexpr std::string_view kNameAndTypeDiffer =
    "%1 names a .%2 file, but --export-type asks for %3.";
inline constexpr std::string_view kStandardOutputNeedsType =
    "Writing to standard output (--export-filename=-) needs --export-type to say which type.";
inline constexpr std::string_view kWidthValue = "%1 needs a whole number of pixels from 1 to 32767.";
inline constexpr std::string_view kDpiValue = "--export-dpi needs a positive number of dots an inch, at most 9600.";
inline constexpr std::string_view kDpiAndSize = "--export-dpi cannot be combined with --export-width or --export-height.";
inline constexpr std::string_view kSizeNeedsPng =
    "%1 sizes a PNG picture, and no PNG is asked for (the PDF page is always the area at 96 units an inch).";
inline constexpr std::string_view kPictureOptionNeedsPicture =
    "%1 applies to pictures (PNG, PDF), and none is asked for.";
inline constexpr std::string_view kBackgroundValue =
    "--export-background needs a colour as #RRGGBB, #RGB or an SVG colour name such as white.";
inline constexpr std::string_view kAreaValue =
    "--export-area needs x0:y0:x1:y1, four numbers in drawing units with x0 < x1 and y0 < y1.";
inline constexpr std::string_view kTwoAreas = "--export-area and --export-area-drawing exclude each other.";
inline constexpr std::string_view kOptionNeedsExport = "%1 applies to an export: add --export-type or --export-filename.";
inline constexpr std::string_view kSameOutputTwice = "%1 and %2 would both be written to %3.";
inline constexpr std::string_view kTryHelp = "Try 'dravik --help' for more information.";

// Reports of a run (after "dravik: ").
inline constexpr std::string_view kCannotLoadEditor = "cannot load the editor: %1";
inline constexpr std::string_view kSomeExportsFailed = "%1 of %2 exports failed.";
inline constexpr std::string_view kWorkerStopped =
    "the export of %1 and the files after it, up to %2, stopped (%3); some of their outputs may be missing.";
inline constexpr std::string_view kCannotStartWorkers = "cannot start the exports: %1";
inline constexpr std::string_view kStandardOutputTemporary = "cannot make a temporary file for standard output: %1";
inline constexpr std::string_view kStandardOutputWrite = "standard output: %1";

// The text with %1, %2, ... replaced by the arguments in turn.
inline std::string Fill(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    std::string out;
    out.reserve(text.size() + 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < arguments.size()) {
                out.append(*(arguments.begin() + n));
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace cli_text
