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
    settings.sync();
}

QStringList ListStencilFiles(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({ QStringLiteral("*.dks") }, QDir::Files | QDir::Readable,
                                  QDir::Name | QDir::IgnoreCase);
}

QString StencilFileFilter()
{
    return QtFileFilter(QStringLiteral("DraVik Stencils (*.dks)|*.dks|All Files (*.*)|*.*||"));
}

QString WithStencilExtension(const QString& path)
{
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
    QString path = prompts.AskSaveFileName(parent, StencilSaveSuggestion(folder, suggestedName), StencilFileFilter(),
                                           QStringLiteral("dks"));
    if (path.isEmpty())
        return false;
    // A name typed without extension becomes a stencil the Stencils dialog
    // lists, whatever the file dialog did with it.
    path = WithStencilExtension(path);
    const std::optional<CReplaceChoice> choice = ConfirmReplacing(prompts, parent, path);
    if (!choice)
        return false;
    QString error;
    try {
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

QStringList ShippedStencilFolders()
{
    QStringList candidates;
    candidates.append(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/dravik/stencils")));
    candidates.append(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("dravik/stencils"),
                                                QStandardPaths::LocateDirectory));
    QStringList folders;
    for (const QString& candidate : candidates) {
        const QString clean = QDir::cleanPath(candidate);
        if (QFileInfo(clean).isDir() && !folders.contains(clean))
            folders.append(clean);
    }
    return folders;
}

int SeedStencilFolder(const QString& folder, const QStringList& sourceFolders)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !ListStencilFiles(folder).isEmpty())
        return 0;
    const QDir target(folder);
    for (const QString& source : sourceFolders) {
        if (QDir(source).canonicalPath() == target.canonicalPath())
            continue;
        const QStringList names = ListStencilFiles(source);
        int copied = 0;
        for (const QString& name : names)
            if (QFile::copy(QDir(source).filePath(name), target.filePath(name)))
                ++copied;
        if (!names.isEmpty())
            return copied;
    }
    return 0;
}
