#pragma once
// The program's parts. The dravik executable holds the model and the
// command line only, so that an export or an information option starts in
// a millisecond; what needs Qt is in two shared libraries it loads when
// asked for:
// - the picture part (libdravik-picture.so): the Qt drawing surface, fonts
//   for measuring texts, PNG and PDF;
// - the editor part (libdravik-editor.so): the windows, over the picture
//   part.
// Both take the model from the executable, which exports it, so there is
// one class registry and one measuring-surface factory in the process. They
// are found relative to the executable (DRAVIK_PART_DIR, e.g. ../lib/dravik),
// in the build folder as in an installation.

#include <string>
#include <vector>

class CAtomicOutputFile;
class CSvgDocument;

enum class PictureFormat { png, pdf };

struct PictureOptions {
    // Smoothed edges; without, shapes are drawn pixel for pixel as on screen.
    bool antialias { true };
    // The picture shows the drawing from (originX, originY) on, scaled:
    // a pixel is 1 / scaleX units wide and 1 / scaleY units high.
    double originX { 0 };
    double originY { 0 };
    double scaleX { 1 };
    double scaleY { 1 };
};

// The picture part's entry points, in the order they are used.
struct PicturePartApi {
    // Starts Qt's GUI layer without a window (headless where no display is
    // reachable) and makes CreateMeasuringDC measure with the real fonts.
    // qtArguments: the program's name and the Qt options of the command
    // line (CCommandLine::GetQtArguments).
    void (*start)(const std::vector<std::string>& qtArguments);
    // Writes the picture of drawing, whose extent is width x height and fit
    // for a picture, to output (the caller commits it). Throws
    // std::bad_alloc, std::runtime_error (the text says what failed) or the
    // output's CFileException.
    void (*render)(CSvgDocument& drawing, PictureFormat format, const PictureOptions& options, int width, int height,
                   CAtomicOutputFile& output);
    // Ends what start began.
    void (*stop)();
};

struct EditorPartApi {
    // The editor's whole run (see RunEditor); returns the exit status.
    // qtArguments as for the picture part's start.
    int (*run)(const std::vector<std::string>& qtArguments, const std::vector<std::string>& files,
               const std::string& screenshotPath);
};

// The names each part exports its table under.
#define DRAVIK_PICTURE_PART_ENTRY DravikPicturePart
#define DRAVIK_EDITOR_PART_ENTRY DravikEditorPart

// In the executable: the part's table, loaded on first use; nullptr, with
// the reason in error, when the part cannot be loaded.
const PicturePartApi* LoadPicturePart(std::string& error);
const EditorPartApi* LoadEditorPart(std::string& error);
