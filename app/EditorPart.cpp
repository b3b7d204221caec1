// The editor part's entry (app/Parts.h): the windows, loaded by the dravik
// executable when it is asked to open the editor.
#include "app/Application.h"
#include "app/FileNames.h"
#include "app/Parts.h"

#include <QStringList>

namespace {

int RunEditorPart(const char* programName, const std::vector<std::string>& files, const std::string& screenshotPath)
{
    // File names keep their bytes (app/FileNames.h).
    QStringList names;
    names.reserve(static_cast<qsizetype>(files.size()));
    for (const std::string& file : files)
        names.append(FileNameFromBytes(file));
    return RunEditor(programName, names, FileNameFromBytes(screenshotPath));
}

constexpr EditorPartApi kEditorPart { &RunEditorPart };

} // namespace

extern "C" __attribute__((visibility("default"))) const void* DRAVIK_EDITOR_PART_ENTRY()
{
    return &kEditorPart;
}
