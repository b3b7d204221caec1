#pragma once
// The command-line export: reads a drawing or a stencil and writes it in the
// format its output name's extension asks for, without a window. SVG and the
// drawing formats need the model alone; the pictures (.png, .pdf), and texts
// that must be measured, load the picture part (app/Parts.h).

#include "app/Parts.h"
#include "platform/Geometry.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

enum class ExportFormat { svg, dkd, dks, png, pdf };

// The format an output file name asks for by its extension, in any case;
// none for any other name.
std::optional<ExportFormat> ExportFormatOf(const std::string& outputPath);

// A rectangle of a drawing, in its units.
struct ExportArea {
    double x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
};

struct ExportOptions {
    // Pictures (.png, .pdf) of more pixels than this many millions are
    // refused; --max-megapixels changes it.
    static constexpr double kDefaultMaxMegapixels = 50;
    double maxMegapixels { kDefaultMaxMegapixels };
    // --export-antialias: a picture's edges smoothed (the default), or
    // pixel for pixel as the screen shows them.
    bool antialias { true };
    // --export-type: the type written, whatever the output's name; unset:
    // the name's extension says.
    std::optional<ExportFormat> format;
    // --export-area: the part of the drawing a picture (.png, .pdf) shows;
    // unset: the drawing's extent from (0, 0), as its SVG has it.
    std::optional<ExportArea> area;
    // The size of a PNG: --export-width and --export-height in pixels (0:
    // not given; one alone keeps the area's proportions), or --export-dpi
    // (0: not given; 96 is a pixel a unit, the default).
    int width { 0 };
    int height { 0 };
    double dpi { 0 };
    // --export-background: the colour behind a picture's drawing; unset:
    // the drawing's own background.
    std::optional<COLORREF> background;
    // The caller ends the process right after the export: the drawing read
    // is left for the system to take back with the rest of the process at
    // once, instead of being freed element by element (a tenth of a large
    // export's time).
    bool leaveDrawingToExit { false };
};

// Writes inputPath to outputPath. Returns the process's exit status: 0 on
// success; 1 after a message on err. A failure leaves no output file, and an
// output file that existed stays as it was; a read-only output, or one of
// another user, is not replaced.
int ExportFile(const std::string& inputPath, const std::string& outputPath, std::ostream& err,
               const ExportOptions& options = {});

// Makes the texts of an export measure with the real fonts, loading the
// picture part when the first text is laid out. qtArguments: what Qt is to
// see of the command line (CCommandLine::GetQtArguments).
void MeasureTextsWithPicturePart(const std::vector<std::string>& qtArguments);

// Ends the picture part's run if an export started it.
void StopPicturePart();
