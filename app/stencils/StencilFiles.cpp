/*
 * Finds, lists, names and writes stencil files, which are looked for in the user's folder and then
 * in the folders shipped with the program. Folder and file name are joined by plain concatenation
 * for the user's folder, so that string has to end with '/'. Saving runs in a fixed order: make
 * the folder, ask for a path, complete the extension, confirm replacing, write. The functions keep
 * no state of their own; what lasts lies in the settings and on disk.
 */
#include "app/stencils/StencilFiles.h"

#include "app/DravikDoc.h"
#include "app/FileNames.h"
#include "app/ReplaceChecks.h"
#include "app/ShellPrompts.h"
#include "app/stencils/StencilPalette.h"
#include "model/SvgDocument.h"
#include "model/SvgList.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <new>

namespace {

const QString kExtension = QStringLiteral(".dks");

} // namespace

QString GetStencilFolder(const QSettings& settings)
{
    return settings.value(QString::fromLatin1(kStencilFolderKey)).toString();
}

QString GetCurrentStencil(const QSettings& settings)
{
    return settings.value(QString::fromLatin1(kCurrentStencilKey)).toString();
}

void SetCurrentStencil(QSettings& settings, const QString& fileName)
{
    settings.setValue(QString::fromLatin1(kCurrentStencilKey), fileName);
    // Writes the choice to permanent storage now instead of leaving it to a later pass of the
    // event loop.
    settings.sync();
}

QStringList ListStencilFiles(const QString& folder)
{
    // Without this test an empty setting would list the program's current directory, which is what
    // QDir takes an empty path for.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({ QStringLiteral("*.dks") }, QDir::Files | QDir::Readable,
                                  QDir::Name | QDir::IgnoreCase);
}

QString StencilFileFilter()
{
    return QtFileFilter(
        QCoreApplication::translate("StencilFiles", "DraVik Stencils (*.dks)|*.dks|All Files (*.*)|*.*||"));
}

QString WithStencilExtension(const QString& path)
{
    // The position of the last dot decides: "box" (-1) and ".box" (0) get the extension, "box.svg"
    // (3) stays as it is. A path ending in '/' has an empty file name and comes back unchanged.
    const QString name = QFileInfo(path).fileName();
    // A leading dot makes a hidden file, not an extension.
    if (name.isEmpty() || name.lastIndexOf(QLatin1Char('.')) > 0)
        return path;
    return path + kExtension;
}

QString StencilSaveSuggestion(const QString& folder, const QString& suggestedName)
{
    if (suggestedName.isEmpty())
        return folder;
    // Always offered as a stencil file: "a.dkd" (from a drawing titled
    // "a.dkd.dkd") would otherwise be saved under a drawing's extension.
    return folder + suggestedName + kExtension;
}

bool SaveAsStencil(const CSvgList& list, const QString& suggestedName, const QString& folder, CShellPrompts& prompts,
                   QWidget* parent)
{
    // The dialog opens in the user's stencil folder, made now if need be; a
    // folder that cannot be made leaves the dialog where it starts.
    MakeStencilFolder(folder);
    QString path = prompts.AskSaveFileName(parent, StencilSaveSuggestion(folder, suggestedName), StencilFileFilter(),
                                           QStringLiteral("dks"));
    if (path.isEmpty())
        return false;
    // A name typed without extension becomes a stencil the Stencils dialog
    // lists, whatever the file dialog did with it.
    path = WithStencilExtension(path);
    // Asked after the extension is added, so the question concerns the file really written: for a
    // typed "box" that is "box.dks", which the file dialog may not have checked.
    const std::optional<CReplaceChoice> choice = ConfirmReplacing(prompts, parent, path);
    if (!choice)
        return false;
    QString error;
    try {
        // The list is turned into bytes before the write begins, so a failure there leaves an
        // existing file untouched.
        WriteFileAtomically(FileNameToBytes(path), list.ToBytes(), choice->replaceProtected);
        return true;
    } catch (const CException& e) {
        error = QString::fromStdString(e.GetErrorMessage());
    } catch (const std::bad_alloc&) {
        error = QString::fromStdString(CMemoryException().GetErrorMessage());
    }
    prompts.ShowMessage(parent, error);
    return false;
}

void SaveDocumentAsStencil(CDravikDoc& doc, QWidget* parentWindow)
{
    // The running editor's palette knows its settings; a document on its own
    // (no main window) uses the user's settings.
    QString folder;
    if (const CStencilPalette* palette = parentWindow ? FindStencilPalette(parentWindow->window()) : nullptr) {
        folder = palette->GetFolder();
    } else {
        const QSettings settings;
        folder = GetStencilFolder(settings);
    }
    SaveAsStencil(doc.GetSvgDocument()->GetList(), CDravikDoc::StencilNameFor(doc.GetTitle()), folder, doc.Prompts(),
                  parentWindow);
}

QString UserStencilFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/dravik/stencils/");
}

bool MakeStencilFolder(const QString& folder)
{
    // An empty folder counts as failure, and nothing is created for it. SaveAsStencil ignores the
    // result, while AddStencilFile stops on false.
    return !folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder));
}

QStringList ShippedStencilFolders()
{
    // The order of the candidates is a ranking, since FindStencilFile takes the first folder that
    // has the name.
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList candidates { program.absoluteFilePath(QStringLiteral("stencils")),
                             program.absoluteFilePath(QStringLiteral(DRAVIK_DATA_FROM_BIN "/stencils")) };
    candidates.append(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("dravik/stencils"),
                                                QStandardPaths::LocateDirectory));
    // locateAll also searches the user's data location, so the user's folder has to be filtered
    // out. Cleaning both sides makes the texts comparable: it drops the final '/' and folds
    // "bin/../share" into "share".
    const QString user = QDir::cleanPath(UserStencilFolder());
    QStringList folders;
    for (const QString& candidate : candidates) {
        const QString clean = QDir::cleanPath(candidate);
        if (clean != user && QFileInfo(clean).isDir() && !folders.contains(clean))
            folders.append(clean);
    }
    return folders;
}

QStringList ListStencilFiles(const QString& userFolder, const QStringList& shippedFolders)
{
    QStringList names = ListStencilFiles(userFolder);
    // Names are compared with regard to case, though sorted without it: "Box.dks" and "box.dks"
    // both stay in the list, next to each other.
    for (const QString& folder : shippedFolders)
        for (const QString& name : ListStencilFiles(folder))
            if (!names.contains(name))
                names.append(name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString FindStencilFile(const QString& fileName, const QString& userFolder, const QStringList& shippedFolders)
{
    const QString own = userFolder + fileName;
    if (fileName.isEmpty() || QFileInfo::exists(own))
        return own;
    for (const QString& folder : shippedFolders) {
        const QString shipped = QDir(folder).filePath(fileName);
        if (QFileInfo(shipped).isFile())
            return shipped;
    }
    // The path returned here names a file that was not found, so a caller that needs to know must
    // test for existence, as AddStencilFile does.
    return own;
}
