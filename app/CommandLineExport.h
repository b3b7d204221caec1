#pragma once
// The command-line export: reads a drawing or a stencil and writes it in the
// format its output name's extension asks for, without a window. SVG and the
// drawing formats need the model alone; the pictures (.png, .pdf), and texts
// that must be measured, load the picture part (app/Parts.h).

#include "app/Parts.h"

#include <optional>
#include <ostream>
#include <string>

enum class ExportFormat { svg, dkd, dks, png, pdf };

// The format an output file name asks for by its extension, in any case;
// none for any other name.
std::optional<ExportFormat> ExportFormatOf(const std::string& outputPath);

struct ExportOptions {
    // Pictures (.png, .pdf) of more pixels than this many millions are
    // refused; --max-megapixels changes it.
    static constexpr double kDefaultMaxMegapixels = 50;
    double maxMegapixels { kDefaultMaxMegapixels };
    // --export-antialias: a picture's edges smoothed (the default), or
    // pixel for pixel as the screen shows them.
    bool antialias { true };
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
// picture part when the first text is laid out.
void MeasureTextsWithPicturePart(const char* programName);

// Ends the picture part's run if an export started it.
void StopPicturePart();
