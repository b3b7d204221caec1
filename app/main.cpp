// dravik: the editor, and the command-line export that needs no window.
// This executable holds the model and the command line; the windows and the
// pictures are parts it loads when asked for them (app/Parts.h), so that the
// version, the help and an export to SVG start without Qt.
#include "app/CommandLine.h"
#include "app/CommandLineExport.h"
#include "app/Parts.h"
#include "editing/EditingClasses.h"

#include <iostream>

namespace {

int RunExport(const char* programName, const CCommandLine& commandLine)
{
    MeasureTextsWithPicturePart(programName);
    ExportOptions options = commandLine.GetExportOptions();
    options.leaveDrawingToExit = true; // the process ends right after
    const int status = ExportFile(commandLine.GetFiles().front(), commandLine.GetExportFileName(), std::cerr, options);
    StopPicturePart();
    return status;
}

int RunEditor(const char* programName, const CCommandLine& commandLine)
{
    std::string why;
    const EditorPartApi* editor = LoadEditorPart(why);
    if (!editor) {
        std::cerr << "dravik: cannot load the editor: " << why << "\n";
        return 1;
    }
    return editor->run(programName, commandLine.GetFiles(), commandLine.GetScreenshotFileName());
}

} // namespace

int main(int argc, char** argv)
{
    // The executable holds the class registry for the parts it loads too.
    RegisterEditingClasses();
    const char* programName = argc > 0 && argv[0] ? argv[0] : "dravik";
    const CCommandLine commandLine(ArgumentsOf(argc, argv));
    switch (commandLine.GetAction()) {
    case CCommandLine::Action::error:
        std::cerr << "dravik: " << commandLine.GetError() << "\n"
                  << "Try 'dravik --help' for more information.\n";
        return 1;
    case CCommandLine::Action::version:
        std::cout << CCommandLine::GetVersionText();
        return 0;
    case CCommandLine::Action::exportFile:
        return RunExport(programName, commandLine);
    case CCommandLine::Action::help:
        std::cout << CCommandLine::GetHelpText();
        return 0;
    case CCommandLine::Action::edit:
        return RunEditor(programName, commandLine);
    }
    return 1;
}
