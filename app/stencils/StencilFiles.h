#pragma once
// Stencil files on disk: the two settings that name the stencil folder and
// the current stencil, the stencil files of a folder, Save Stencil, and the
// stencils that come with the program.
//
// A stencil's path is the folder setting (ending with '/') followed
// directly by the stencil's file name.

#include <QString>
#include <QStringList>

class CDravikDoc;
class CShellPrompts;
class CSvgList;
class QSettings;
class QWidget;

inline constexpr const char* kStencilFolderKey = "Stencils/Folder";
inline constexpr const char* kCurrentStencilKey = "Stencils/Current";

QString GetStencilFolder(const QSettings& settings);
QString GetCurrentStencil(const QSettings& settings);
void SetCurrentStencil(QSettings& settings, const QString& fileName);

// The names (with extension, no folder) of the folder's "*.dks" files,
// sorted ascending without regard to case.
QStringList ListStencilFiles(const QString& folder);

// "DraVik Stencils (*.dks)|*.dks|All Files (*.*)|*.*||" in Qt's syntax.
QString StencilFileFilter();

// The file the save dialog offers: the name with ".dks" in the folder; the
// folder alone for no name.
QString StencilSaveSuggestion(const QString& folder, const QString& suggestedName);
// path with ".dks" appended when its file name has no extension.
QString WithStencilExtension(const QString& path);

// Asks for a stencil file (starting in folder, offering the suggested
// name) and writes the list into it, replacing a file of that name only
// once it is written whole. False when the user cancelled, or after a
// message saying why the file could not be written (the old file is then
// left as it was).
bool SaveAsStencil(const CSvgList& list, const QString& suggestedName, const QString& folder, CShellPrompts& prompts,
                   QWidget* parent);

// The document's Save Stencil: its elements, offered under its title in
// lower case without ".dkd", in the stencil folder of the running editor.
void SaveDocumentAsStencil(CDravikDoc& doc, QWidget* parentWindow);

// The user's own stencil folder, $XDG_DATA_HOME/dravik/stencils/ (ending
// with '/'). It is made only when something is first written there.
QString UserStencilFolder();
// Makes folder (and its parents) when it is missing; false when it cannot
// be made.
bool MakeStencilFolder(const QString& folder);

// Where the stencils that come with the program are read from, in place:
// the "stencils" folder a build puts beside the program, the installed data
// folder beside the program's bin folder, then the data folders of the
// system; existing folders only, never the user's own.
QStringList ShippedStencilFolders();

// The stencil files the editor offers: the names (with extension) in the
// user's folder and in the shipped folders, each name once, sorted ascending
// without regard to case.
QStringList ListStencilFiles(const QString& userFolder, const QStringList& shippedFolders);
// The file a stencil name stands for: the user's own of that name, else the
// first shipped one; the user's path when neither exists.
QString FindStencilFile(const QString& fileName, const QString& userFolder, const QStringList& shippedFolders);
