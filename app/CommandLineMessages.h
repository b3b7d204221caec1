/*
 * Holds the command line's refusals and run reports as English source texts and turns them into
 * what the user reads. A caller passes a constant to Text when it has no placeholders, or to Fill
 * together with the values for them; both look the text up through Translate, and Fill then puts
 * the values in. The English text is itself the lookup key, so rewording one here leaves its old
 * translation unmatched until the translation files follow.
 */
#pragma once
// The command line's own messages, in one place. They are read before
// anything of Qt is loaded, so they are marked for translation without Qt
// and translated through the command line's own table (platform/
// Translation.h); "%1", "%2" stand for what is filled in (Fill below), as
// in Qt's texts.

#include "platform/Translation.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace cli_text {

// Refusals of the command line (each printed after "dravik: ").
inline constexpr const char* kUnknownOption = QT_TRANSLATE_NOOP("CommandLine", "Unknown option '%1'.");
// Takes one argument holding the whole list: the caller joins the option names first, and this
// text puts no quotes around them as the one for a single option does.
inline constexpr const char* kUnknownOptions = QT_TRANSLATE_NOOP("CommandLine", "Unknown options: %1.");
inline constexpr const char* kUnexpectedValue = QT_TRANSLATE_NOOP("CommandLine", "Unexpected value after '%1'.");
inline constexpr const char* kMissingValue = QT_TRANSLATE_NOOP("CommandLine", "Missing value after '%1'.");
inline constexpr const char* kAntialiasValue = QT_TRANSLATE_NOOP("CommandLine", "--export-antialias takes 0 or 1.");
inline constexpr const char* kMegapixelsValue =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--max-megapixels needs a positive number of megapixels.");
inline constexpr const char* kScreenshotNeeds =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--preview-and-screenshot needs a picture file name and a drawing.");
inline constexpr const char* kFileNameEmpty = QT_TRANSLATE_NOOP("CommandLine", "--export-filename needs a file name.");
inline constexpr const char* kExportNeedsInput = QT_TRANSLATE_NOOP("CommandLine", "An export needs an input file.");
inline constexpr const char* kFileNameOneInput =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--export-filename takes exactly one input file; without it, each input's outputs are "
                      "named after it.");
inline constexpr const char* kFileNameOneType =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--export-filename names one file, so --export-type may name one type only; without "
                      "--export-filename, the outputs are named after the input.");
// The list of types is plain text, so a type added to or dropped from the export must be changed
// here and in the translations too.
inline constexpr const char* kUnknownType =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--export-type: '%1' is not a type dravik writes; it writes svg, png, pdf, dkd and dks.");
inline constexpr const char* kNoType =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--export-type needs at least one type, such as svg or png.");
// The dot before %2 belongs to the text, so the extension is passed bare: "out.png", "png" and
// "svg" give "out.png names a .png file, but --export-type asks for svg."
inline constexpr const char* kNameAndTypeDiffer =
    QT_TRANSLATE_NOOP("CommandLine",
                      "%1 names a .%2 file, but --export-type asks for %3.");
inline constexpr const char* kStandardOutputNeedsType =
    QT_TRANSLATE_NOOP("CommandLine",
                      "Writing to standard output (--export-filename=-) needs --export-type to say which type.");
// %1 is the option's name, so one text can serve several options. The bounds are written out and
// do not follow the range the caller checks; the two must change together.
inline constexpr const char* kWidthValue =
    QT_TRANSLATE_NOOP("CommandLine",
                      "%1 needs a whole number of pixels from 1 to 32767.");
inline constexpr const char* kDpiValue =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--export-dpi needs a positive number of dots an inch, at most 9600.");
inline constexpr const char* kDpiAndSize =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--export-dpi cannot be combined with --export-width or --export-height.");
inline constexpr const char* kSizeNeedsPng =
    QT_TRANSLATE_NOOP("CommandLine",
                      "%1 sizes a PNG picture, and no PNG is asked for (the PDF page is always the area at 96 "
                      "units an inch).");
inline constexpr const char* kPictureOptionNeedsPicture =
    QT_TRANSLATE_NOOP("CommandLine",
                      "%1 applies to pictures (PNG, PDF), and none is asked for.");
inline constexpr const char* kBackgroundValue =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--export-background needs a colour as #RRGGBB, #RGB or an SVG colour name such as white.");
inline constexpr const char* kAreaValue =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--export-area needs x0:y0:x1:y1, four numbers in drawing units with x0 < x1 and y0 < y1.");
inline constexpr const char* kTwoAreas =
    QT_TRANSLATE_NOOP("CommandLine",
                      "--export-area and --export-area-drawing exclude each other.");
inline constexpr const char* kOptionNeedsExport =
    QT_TRANSLATE_NOOP("CommandLine",
                      "%1 applies to an export: add --export-type or --export-filename.");
inline constexpr const char* kSameOutputTwice =
    QT_TRANSLATE_NOOP("CommandLine",
                      "%1 and %2 would both be written to %3.");
inline constexpr const char* kTryHelp = QT_TRANSLATE_NOOP("CommandLine", "Try 'dravik --help' for more information.");

// Reports of a run (after "dravik: ").
inline constexpr const char* kCannotLoadEditor = QT_TRANSLATE_NOOP("CommandLine", "cannot load the editor: %1");
// The arguments are text, so the counts are turned into digits before the call: "2" and "5" give
// "2 of 5 exports failed."
inline constexpr const char* kSomeExportsFailed = QT_TRANSLATE_NOOP("CommandLine", "%1 of %2 exports failed.");
// %3 takes a phrase that is itself made by Fill, from kEndedBySignal or kEndedWithStatus, so two
// texts are translated for one report. With a.svg, c.svg and "exit status 1" it begins: the export
// of a.svg and the files after it, up to c.svg, stopped (exit status 1).
inline constexpr const char* kWorkerStopped =
    QT_TRANSLATE_NOOP("CommandLine",
                      "the export of %1 and the files after it, up to %2, stopped (%3); some of their outputs "
                      "may be missing.");
// How a stopped export ended, for kWorkerStopped's %3 (%2: the signal's name).
inline constexpr const char* kEndedBySignal = QT_TRANSLATE_NOOP("CommandLine", "signal %1, %2");
inline constexpr const char* kEndedWithStatus = QT_TRANSLATE_NOOP("CommandLine", "exit status %1");
inline constexpr const char* kCannotStartWorkers = QT_TRANSLATE_NOOP("CommandLine", "cannot start the exports: %1");
inline constexpr const char* kStandardOutputTemporary =
    QT_TRANSLATE_NOOP("CommandLine",
                      "cannot make a temporary file for standard output: %1");
inline constexpr const char* kStandardOutputWrite = QT_TRANSLATE_NOOP("CommandLine", "standard output: %1");

// The message in the user's language.
inline std::string Text(const char* text)
{
    // The context must be the same word as in the QT_TRANSLATE_NOOP marks above, since the table
    // is matched on context and source together.
    return Translate("CommandLine", text);
}

// The message in the user's language with %1, %2, ... replaced by the
// arguments in turn (a translation may put them in another order).
inline std::string Fill(const char* text, std::initializer_list<std::string_view> arguments)
{
    // Translation comes before filling: the table knows the text with its %1, not the filled one.
    // The arguments are views, so the strings behind them must last until the call returns; a
    // temporary made in the argument list does.
    return FormatText(Text(text), arguments);
}

} // namespace cli_text
