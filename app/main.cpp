// dravik: the editor, and the command-line export that needs no window.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/CommandLineExport.h"
#include "app/FileNames.h"
#include "platform/qt/QtDC.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <iostream>

namespace {

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// An export draws into images and files only, so it must work where no
// display is reachable (a build machine, a terminal over ssh).
void ChooseHeadlessPlatformIfNoDisplay()
{
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

int RunExport(char* programName, const CCommandLine& commandLine)
{
    ChooseHeadlessPlatformIfNoDisplay();
    // The application sees only the program's name: the command line was
    // parsed already, and a file name must not be taken for a Qt option.
    static char fallbackName[] = "dravik";
    int appArgc = 1;
    char* appArgv[] = { programName ? programName : fallbackName, nullptr };
    QGuiApplication app(appArgc, appArgv);
    InstallQtMeasuringDC();
    return ExportFile(FileNameToBytes(commandLine.GetFiles().constFirst()),
                      FileNameToBytes(commandLine.GetExportFileName()), std::cerr, commandLine.GetExportOptions());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("dravik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DRAVIK_VERSION));

    const CCommandLine commandLine(ArgumentsOf(argc, argv));
    switch (commandLine.GetAction()) {
    case CCommandLine::Action::error:
        std::cerr << "dravik: " << commandLine.GetError().toStdString() << "\n"
                  << "Try 'dravik --help' for more information.\n";
        return 1;
    case CCommandLine::Action::version:
        std::cout << CCommandLine::GetVersionText().toStdString();
        return 0;
    case CCommandLine::Action::exportFile:
        return RunExport(argc > 0 ? argv[0] : nullptr, commandLine);
    case CCommandLine::Action::help:
        std::cout << commandLine.GetHelpText().toStdString();
        return 0;
    case CCommandLine::Action::edit:
        return RunEditor(argc > 0 ? argv[0] : nullptr, commandLine.GetFiles(), commandLine.GetScreenshotFileName());
    }
    return 1;
}
