#pragma once
// What the command line asks for. It is read before anything of Qt is
// loaded, so that main can load only what the request needs: the version,
// the help and an export to SVG or the drawing formats need the model alone,
// a picture loads the picture part and the editor its windows.
//
// The syntax is that of Qt programs (QCommandLineParser's): long options as
// --name=VALUE or --name VALUE, short ones compacted (-hv), "--" ends the
// options, and a lone "-" is a file name. Qt's own options (-platform NAME,
// -style NAME, -reverse, ..., with one dash or two) are known too: they are
// kept, in order, for the Qt application the parts start (GetQtArguments).

#include "app/ExportPlan.h"

#include <string>
#include <string_view>
#include <vector>

// What the help lists, for those who lay it out otherwise.
struct CommandLineHelpEntry {
    std::string_view shortName; // empty: none
    std::string_view longName;
    std::string_view valueName; // empty: the option takes no value
    std::string_view description;
};
struct CommandLineHelp {
    std::string_view description;
    std::vector<CommandLineHelpEntry> options;
    // Qt's options (see CCommandLine), the first QCommandLineParser's own.
    std::vector<CommandLineHelpEntry> qtOptions;
    std::string_view argumentName, argumentSyntax, argumentDescription;
};

class CCommandLine {
public:
    enum class Action { edit, exportFiles, help, helpAll, version, error };

    // arguments: the whole command line, the program's name first.
    explicit CCommandLine(const std::vector<std::string>& arguments);

    Action GetAction() const { return m_action; }
    // The files named after the options: drawings to open, or the inputs
    // of an export.
    const std::vector<std::string>& GetFiles() const { return m_files; }
    // What an export (Action::exportFiles) is to write.
    const ExportRequest& GetExport() const { return m_export; }
    // What Qt is to see: the program's name, then Qt's options as given,
    // each as Qt reads it (-name, then its value as the next argument).
    const std::vector<std::string>& GetQtArguments() const { return m_qtArguments; }
    // The testing aid --preview-and-screenshot=OUT.png: the editor previews
    // the drawing, saves a picture of its window there and quits. Empty
    // when not given.
    const std::string& GetScreenshotFileName() const { return m_screenshotFileName; }
    // Why the command line was refused (Action::error).
    const std::string& GetError() const { return m_error; }

    // The help as Qt programs give it (QCommandLineParser's layout): the
    // program's own options, and with withQtOptions Qt's as well.
    static std::string GetHelpText(bool withQtOptions = false);
    static CommandLineHelp GetHelpContents();
    static std::string GetVersionText();

private:
    void Refuse(std::string why);

    Action m_action { Action::edit };
    std::vector<std::string> m_files;
    ExportRequest m_export;
    std::vector<std::string> m_qtArguments;
    std::string m_screenshotFileName;
    std::string m_error;
};

// The command line as strings, the program's name first; file names are
// the bytes the system gave.
std::vector<std::string> ArgumentsOf(int argc, char** argv);
