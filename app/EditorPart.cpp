// The editor part's entry (app/Parts.h): the windows, loaded by the dravik
// executable when it is asked to open the editor.
#include "app/Application.h"
#include "app/FileNames.h"
#include "app/Parts.h"

#include <QStringList>

namespace {

int RunEditorPart(const std::vector<std::string>& qtArguments, const std::vector<std::string>& files,
                  const std::string& screenshotPath)
{
    // The application sees the program's name and the Qt options of the
    // command line (-platform, -style, -reverse, ...), nothing else: the
    // rest was read already, and a file name must not be taken for a Qt
    // option. QApplication keeps argc and argv for its whole life.
    std::vector<std::string> arguments = qtArguments;
    if (arguments.empty())
        arguments.emplace_back("dravik");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    // File names keep their bytes (app/FileNames.h).
    QStringList names;
    names.reserve(static_cast<qsizetype>(files.size()));
    for (const std::string& file : files)
        names.append(FileNameFromBytes(file));
    return RunEditor(argc, argv.data(), names, FileNameFromBytes(screenshotPath));
}

constexpr EditorPartApi kEditorPart { &RunEditorPart };

} // namespace

extern "C" __attribute__((visibility("default"))) const void* DRAVIK_EDITOR_PART_ENTRY()
{
    return &kEditorPart;
}
