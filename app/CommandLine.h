#pragma once
// What the command line asks for. It is read before any application object
// exists, so that main can choose the platform to suit the request: an
// export runs without a display, the editor needs one.

#include "app/CommandLineExport.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class CCommandLine {
public:
    enum class Action { edit, exportFile, help, version, error };

    // arguments: the whole command line, the program's name first.
    explicit CCommandLine(const QStringList& arguments);
    CCommandLine(const CCommandLine&) = delete;
    CCommandLine& operator=(const CCommandLine&) = delete;

    Action GetAction() const { return m_action; }
    // The files named after the options: drawings to open, or the one input
    // of an export.
    const QStringList& GetFiles() const { return m_files; }
    const QString& GetExportFileName() const { return m_exportFileName; }
    const ExportOptions& GetExportOptions() const { return m_exportOptions; }
    // The testing aid --preview-and-screenshot=OUT.png: the editor previews
    // the drawing, saves a picture of its window there and quits. Empty
    // when not given.
    const QString& GetScreenshotFileName() const { return m_screenshotFileName; }
    // Why the command line was refused (Action::error).
    const QString& GetError() const { return m_error; }

    QString GetHelpText() const;
    static QString GetVersionText();

private:
    QCommandLineParser m_parser;
    Action m_action { Action::edit };
    QStringList m_files;
    QString m_exportFileName;
    ExportOptions m_exportOptions;
    QString m_screenshotFileName;
    QString m_error;
};

// The command line as QStrings, before a QCoreApplication can provide it;
// file names keep their bytes (app/FileNames.h).
QStringList ArgumentsOf(int argc, char** argv);
