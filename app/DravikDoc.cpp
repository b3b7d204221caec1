#include "app/DravikDoc.h"

#include "app/CommandIds.h"
#include "app/FileNames.h"
#include "app/LivePreview.h"
#include "app/PreviewLinks.h"
#include "app/QtUserChoices.h"
#include "app/ReplaceChecks.h"
#include "app/ShellPrompts.h"
#include "app/stencils/StencilFiles.h"
#include "editing/RecoveryFile.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "platform/qt/QtClipboard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>

#include <signal.h>
#include <sys/stat.h>

namespace {

// New documents are numbered through the whole run, as "DraVik1", "DraVik2".
int g_untitledCount = 0;

std::string LocalPath(const QString& path)
{
    return FileNameToBytes(path);
}

CUserChoices& DesktopChoices()
{
    static CQtUserChoices choices;
    return choices;
}

CClipboard& DesktopClipboard()
{
    static CQtClipboard clipboard;
    return clipboard;
}

} // namespace

QString CDravikDoc::DrawingFileFilter()
{
    return QtFileFilter(QCoreApplication::translate("CDravikDoc", "DraVik Files (*.dkd)|*.dkd|All Files (*.*)|*.*||"));
}

QString CDravikDoc::SvgFileFilter()
{
    return QtFileFilter(QCoreApplication::translate("CDravikDoc", "Svg Files (*.svg)|*.svg|All Files (*.*)|*.*||"));
}

CDravikDoc::CDravikDoc(QObject* parent)
    : QObject(parent), m_pEdit(std::make_unique<CEditDocument>(&DesktopChoices(), &DesktopClipboard())),
      m_pPrompts(&DefaultShellPrompts()), m_nUntitled(++g_untitledCount),
      m_untitledName(QStringLiteral("DraVik%1").arg(m_nUntitled))
{
    m_pEdit->SetPngPainter(EncodePng);
    m_pEdit->SetModifiedHandler([this](bool modified) {
        emit modifiedChanged(modified);
        emit titleChanged();
    });

    CLivePreview::Hooks hooks;
    hooks.drawing = [this] { return GetSvgDocument(); };
    hooks.reservePath = [this] {
        // A preview file removed behind our back (a temp cleaner) is
        // replaced by a new private one rather than re-created with
        // ordinary permissions.
        if ((m_previewPath.isEmpty() || !QFileInfo::exists(m_previewPath)) && !ReservePreviewFile())
            return QString();
        return m_previewPath;
    };
    hooks.written = [this](std::vector<std::string> links, bool live) {
        m_previewLinks = std::move(links);
        // A live update goes to the panes only: the canvas has nothing to
        // repaint for it.
        if (live)
            emit livePreviewWritten();
        else
            UpdateAllViews(nullptr, hintPreviewWritten);
    };
    m_pLivePreview = std::make_unique<CLivePreview>(std::move(hooks));
    // Every edit, undo, paste or load tells the windows to redraw.
    connect(this, &CDravikDoc::updateViews, this, [this](QObject*, int hint) {
        if (hint == hintRedraw)
            m_pLivePreview->DrawingChanged();
    });
}

CDravikDoc::~CDravikDoc()
{
    emit closing();
    // A write in progress ends before the file goes.
    m_pLivePreview.reset();
    if (!m_previewPath.isEmpty())
        QFile::remove(m_previewPath);
}

void CDravikDoc::SetPrompts(CShellPrompts* prompts)
{
    m_pPrompts = prompts ? prompts : &DefaultShellPrompts();
}

void CDravikDoc::SetUserChoices(CUserChoices* choices)
{
    m_pEdit->SetUserChoices(choices ? choices : &DesktopChoices());
}

void CDravikDoc::SetClipboard(CClipboard* clipboard)
{
    m_pEdit->SetClipboard(clipboard ? clipboard : &DesktopClipboard());
}

CSvgDocument* CDravikDoc::GetSvgDocument() const
{
    return m_pEdit->GetSvgDocument();
}

CSvgSelectionList* CDravikDoc::GetSelection() const
{
    return m_pEdit->GetSelection();
}

CUndoManager* CDravikDoc::GetUndoManager() const
{
    return m_pEdit->GetUndoManager();
}

QString CDravikDoc::GetPreviewPath() const
{
    return m_previewPath;
}

CSvgElement* CDravikDoc::AddElement(std::unique_ptr<CSvgElement> element)
{
    return m_pEdit->AddElement(std::move(element), "Insert Stencil");
}

QString CDravikDoc::GetPathName() const
{
    return m_path;
}

QString CDravikDoc::GetTitle() const
{
    return m_path.isEmpty() ? m_untitledName : FileNameForDisplay(FileNameOnly(m_path));
}

bool CDravikDoc::IsModified() const
{
    return m_pEdit->IsModified();
}

void CDravikDoc::SetPathName(const QString& path)
{
    m_path = AbsoluteFileName(path);
    emit titleChanged();
    emit fileUsed(m_path);
}

bool CDravikDoc::OpenFile(const QString& path, QString* error)
{
    try {
        m_pEdit->LoadFile(LocalPath(path));
    } catch (const CException& e) {
        if (error)
            *error = QString::fromStdString(e.GetErrorMessage());
        return false;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QString::fromStdString(CMemoryException().GetErrorMessage());
        return false;
    } catch (const std::exception& e) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(FileNameForDisplay(path), QString::fromLocal8Bit(e.what()));
        return false;
    }
    // Only new documents are numbered: an opened one gives its number back
    // when no later document has taken one.
    if (m_path.isEmpty() && m_nUntitled == g_untitledCount)
        --g_untitledCount;
    SetPathName(path);
    UpdateAllViews(nullptr, hintRedraw);
    return true;
}

bool CDravikDoc::RestoreRecovered(std::vector<std::uint8_t> bytes, const QString& name, QString* error)
{
    CRecoveryHeader header;
    try {
        header = RestoreRecoveryFile(*m_pEdit, std::move(bytes), FileNameForDisplay(name).toStdString());
    } catch (const CException& e) {
        if (error)
            *error = QString::fromStdString(e.GetErrorMessage());
        return false;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QString::fromStdString(CMemoryException().GetErrorMessage());
        return false;
    }
    if (!header.path.empty()) {
        // As OpenFile: the number goes back when no later document took one.
        if (m_path.isEmpty() && m_nUntitled == g_untitledCount)
            --g_untitledCount;
        m_path = AbsoluteFileName(FileNameFromBytes(header.path));
        emit titleChanged();
    }
    UpdateAllViews(nullptr, hintRedraw);
    return true;
}

bool CDravikDoc::SaveFile(const QString& path, QString* error, bool replaceProtected)
{
    try {
        WriteFileAtomically(LocalPath(path), GetSvgDocument()->ToBytes(), replaceProtected);
        m_pEdit->MarkSaved();
    } catch (const CException& e) {
        if (error)
            *error = QString::fromStdString(e.GetErrorMessage());
        return false;
    }
    SetPathName(path);
    return true;
}

bool CDravikDoc::Save(QWidget* parentWindow)
{
    if (m_path.isEmpty())
        return SaveAs(parentWindow);
    return SaveAfterAsking(parentWindow, m_path);
}

bool CDravikDoc::SaveAfterAsking(QWidget* parentWindow, const QString& path)
{
    const std::optional<CReplaceChoice> choice = ConfirmReplacing(*m_pPrompts, parentWindow, path);
    if (!choice)
        return false;
    QString error;
    if (SaveFile(path, &error, choice->replaceProtected))
        return true;
    m_pPrompts->ShowMessage(parentWindow, error);
    return false;
}

bool CDravikDoc::SaveAs(QWidget* parentWindow)
{
    const QString suggestion = m_path.isEmpty() ? m_untitledName : m_path;
    const QString path = m_pPrompts->AskSaveFileName(parentWindow, suggestion, DrawingFileFilter(),
                                                     QStringLiteral("dkd"));
    if (path.isEmpty())
        return false;
    return SaveAfterAsking(parentWindow, path);
}

bool CDravikDoc::SaveModified(QWidget* parentWindow)
{
    if (!IsModified())
        return true;
    switch (m_pPrompts->AskToSave(parentWindow, tr("Save changes to %1?").arg(GetTitle()))) {
    case CShellPrompts::SaveAnswer::yes: return Save(parentWindow);
    case CShellPrompts::SaveAnswer::no: return true;
    case CShellPrompts::SaveAnswer::cancel: return false;
    }
    return false;
}

void CDravikDoc::ViewSvg(QWidget* parentWindow)
{
    m_pPrompts->ShowSvgCode(parentWindow, QString::fromStdString(GetSvgDocument()->GetSvg()));
}

bool CDravikDoc::SaveSvg(QWidget* parentWindow)
{
    const QString path = m_pPrompts->AskSaveFileNameTitled(parentWindow, tr("Save SVG"), SvgNameFor(),
                                                           SvgFileFilter(), QStringLiteral("svg"));
    if (path.isEmpty())
        return false;
    const std::optional<CReplaceChoice> choice = ConfirmReplacing(*m_pPrompts, parentWindow, path);
    if (!choice)
        return false;
    try {
        WriteFileAtomically(LocalPath(path), GetSvgDocument()->GetSvg(), choice->replaceProtected);
    } catch (const CException& e) {
        // The user asked for this file: say that it was not written rather
        // than leave them believing it was.
        m_pPrompts->ShowMessage(parentWindow, QString::fromStdString(e.GetErrorMessage()));
        return false;
    }
    return true;
}

QString CDravikDoc::PreviewFolder()
{
    // The per-user runtime folder (Qt makes sure it is the user's own,
    // mode 0700); a folder of the program's own inside it.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QString folder = runtime + QStringLiteral("/dravik");
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

void CDravikDoc::RemoveStalePreviewFiles()
{
    // Preview files are named "svg<process id>-<unique>.svg": those of a
    // process that no longer runs were left by a crash or a kill.
    const QString folder = PreviewFolder();
    if (folder.isEmpty())
        return;
    static const QRegularExpression name(QStringLiteral("^svg([0-9]+)-[^/]*\\.svg$"));
    const QStringList entries = QDir(folder).entryList({ QStringLiteral("svg*.svg") }, QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const pid_t pid = static_cast<pid_t>(match.captured(1).toLongLong());
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            QFile::remove(folder + QLatin1Char('/') + entry);
    }
}

bool CDravikDoc::ReservePreviewFile()
{
    // The temporary file is created for this user only (read and write by
    // the owner) under a name nobody else can have taken; later rewrites
    // keep its permissions.
    const QString folder = PreviewFolder();
    if (folder.isEmpty())
        return false;
    QTemporaryFile file(folder + QStringLiteral("/svg%1-XXXXXX.svg").arg(QCoreApplication::applicationPid()));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    const QString reserved = file.fileName();
    file.close();
    if (!m_previewPath.isEmpty())
        QFile::remove(m_previewPath);
    m_previewPath = reserved;
    return true;
}

bool CDravikDoc::Preview()
{
    return m_pLivePreview->WriteNow();
}

std::optional<QString> CDravikDoc::GetPreviewLink(std::size_t index) const
{
    if (index >= m_previewLinks.size())
        return std::nullopt;
    return QString::fromStdString(m_previewLinks[index]);
}

QString CDravikDoc::SvgNameFor() const
{
    // Beside the drawing's file when it has one.
    QString name = m_path.isEmpty() ? GetTitle() : m_path;
    if (name.endsWith(QLatin1String(".dkd"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".svg");
}

QString CDravikDoc::StencilNameFor(const QString& title)
{
    QString name = title.toLower();
    if (name.endsWith(QLatin1String(".dkd")))
        name.chop(4);
    return name;
}

void CDravikDoc::SaveStencil(QWidget* parentWindow)
{
    SaveDocumentAsStencil(*this, parentWindow);
}

std::optional<CCommandState> CDravikDoc::QueryCommand(int id) const
{
    switch (id) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS: return CCommandState { true, false };
    default: return m_pEdit->GetCommandState(id);
    }
}

bool CDravikDoc::ExecuteCommand(int id, QWidget* parentWindow)
{
    // A disabled command does nothing, also when it arrives by a shortcut
    // whose action has not been refreshed yet.
    const std::optional<CCommandState> state = QueryCommand(id);
    if (!state)
        return false;
    if (!state->enabled)
        return true;
    switch (id) {
    case ID_FILE_SAVE: Save(parentWindow); return true;
    case ID_FILE_SAVE_AS: SaveAs(parentWindow); return true;
    case ID_VIEW_SVG: ViewSvg(parentWindow); return true;
    case ID_FILE_SAVE_SVG: SaveSvg(parentWindow); return true;
    case ID_VIEW_PREVIEW: Preview(); return true;
    case ID_FILE_SAVE_STENCIL: SaveStencil(parentWindow); return true;
    default: break;
    }
    if (!m_pEdit->ExecuteCommand(id))
        return false;
    // Every window repaints what the change notices tell it; this tells
    // them to bring their command states up to date.
    UpdateAllViews(nullptr, hintRedraw);
    return true;
}

void CDravikDoc::UpdateAllViews(QObject* sender, int hint)
{
    emit updateViews(sender, hint);
}
