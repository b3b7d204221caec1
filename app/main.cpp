// dravik: the editor, and the command-line export that needs no window.
// This executable holds the model and the command line; the windows and the
// pictures are parts it loads when asked for them (app/Parts.h), so that the
// version, the help and an export to SVG start without Qt.
#include "app/CommandLine.h"
#include "app/CommandLineExport.h"
#include "app/CommandLineMessages.h"
#include "app/CommandLineTranslation.h"
#include "app/ExportBatch.h"
#include "app/Parts.h"
#include "editing/EditingClasses.h"
#include "platform/Translation.h"

#include <clocale>
#include <iostream>

namespace {

int RunExport(const CCommandLine& commandLine)
{
    // Qt, if a picture or a text needs it, sees the command line's Qt options.
    MeasureTextsWithPicturePart(commandLine.GetQtArguments());
    const int status = RunExports(commandLine.GetExport(), std::cerr);
    StopPicturePart();
    return status;
}

int RunEditor(const CCommandLine& commandLine)
{
    std::string why;
    const EditorPartApi* editor = LoadEditorPart(why);
    if (!editor) {
        std::cerr << "dravik: " << cli_text::Fill(cli_text::kCannotLoadEditor, { why }) << "\n";
        return 1;
    }
    return editor->run(commandLine.GetQtArguments(), commandLine.GetFiles(), commandLine.GetScreenshotFileName());
}

} // namespace

int main(int argc, char** argv)
{
    // The executable holds the class registry for the parts it loads too.
    RegisterEditingClasses();
    // Its messages in the user's language, from a table: no Qt for that;
    // the system's own (a file not found) from the C library's catalogue.
    TranslateCommandLineMessages();
    std::setlocale(LC_MESSAGES, "");
    const CCommandLine commandLine(ArgumentsOf(argc, argv));
    switch (commandLine.GetAction()) {
    case CCommandLine::Action::error:
        std::cerr << "dravik: " << commandLine.GetError() << "\n" << cli_text::Text(cli_text::kTryHelp) << "\n";
        return 1;
    case CCommandLine::Action::version:
        std::cout << CCommandLine::GetVersionText();
        return 0;
    case CCommandLine::Action::exportFiles:
        return RunExport(commandLine);
    case CCommandLine::Action::help:
    case CCommandLine::Action::helpAll:
        std::cout << CCommandLine::GetHelpText(commandLine.GetAction() == CCommandLine::Action::helpAll);
        return 0;
    case CCommandLine::Action::edit:
        return RunEditor(commandLine);
    }
    return 1;
}
