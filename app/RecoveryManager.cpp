/*
 * Ties documents to files of the running session and, at start, brings back what ended sessions
 * left. Watch gives a document a new file name and an autosave. OfferRecovery claims the files of
 * ended sessions, tries each in a scratch document, lets the chooser decide, then discards, leaves
 * or restores them. The claims are held from the first of these steps to the last, so that another
 * editor starting meanwhile does not offer the same files.
 */
#include "app/RecoveryManager.h"

#include "app/Application.h"
#include "app/DravikDoc.h"
#include "app/FileNames.h"
#include "app/MainFrame.h"
#include "app/RecoveryAutosave.h"
#include "app/RecoverySession.h"
#include "app/ShellPrompts.h"
#include "editing/EditDocument.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QStatusBar>

namespace {

constexpr int kFailureShownMs = 15000;

std::vector<RecoveryChoice> AskInDialog(const std::vector<CRecoveryEntry>& entries, CShellPrompts& prompts,
                                        QWidget* parent)
{
    // The splash would swallow the first click on the dialog.
    CSplashWnd::HideSplashScreen();
    // The result of exec is not needed: choices made before the dialog was closed with Later still
    // count. They are copied on return, before the dialog goes.
    CRecoveryDlg dialog(entries, prompts, parent);
    dialog.exec();
    return dialog.Choices();
}

} // namespace

CRecoveryManager::CRecoveryManager(CShellPrompts& prompts, const QString& folder, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_pSession(std::make_unique<CRecoverySession>(folder))
{
    m_chooser = [this](const std::vector<CRecoveryEntry>& entries, QWidget* parentWindow) {
        return AskInDialog(entries, m_prompts, parentWindow);
    };
}

// Defined here because deleting the session needs its full type, which the header only declares.
CRecoveryManager::~CRecoveryManager() = default;

void CRecoveryManager::Watch(CDravikDoc& doc)
{
    if (m_pSession->IsActive())
        Keep(doc, m_pSession->NewFileName(), false);
}

// With current set, the autosave takes the file at path as up to date and writes nothing until the
// next change.
void CRecoveryManager::Keep(CDravikDoc& doc, const QString& path, bool current)
{
    // A child of the document: it goes with it and removes the file then.
    auto* autosave = new CDocumentAutosave(doc, *m_pSession, path, current);
    // Until OfferRecovery has set the frame, and after the frame is gone, the message is dropped.
    connect(autosave, &CDocumentAutosave::failed, this, [this](const QString& message) {
        if (m_pFrame)
            m_pFrame->statusBar()->showMessage(message, kFailureShownMs);
    });
}

// On false, one message was added to damaged and entry may be half filled; the caller throws it
// away.
bool CRecoveryManager::ReadEntry(const QString& file, CRecoveryEntry& entry, QStringList& damaged)
{
    const QString shown = FileNameForDisplay(file);
    QString error;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray data = in.readAll();
        // A read that fails midway still returns the bytes it got, so the error is looked at
        // before they are used.
        if (in.error() == QFileDevice::NoError) {
            entry.file = file;
            entry.bytes.assign(data.begin(), data.end());
            // Read whole into a drawing of its own: what cannot be read is
            // found now, not after the user chose to recover it.
            try {
                CEditDocument scratch;
                entry.header = RestoreRecoveryFile(scratch, entry.bytes, shown.toStdString());
                entry.thumbnail = DrawingThumbnail(*scratch.GetSvgDocument(), CRecoveryDlg::kThumbnailSize);
                return true;
            } catch (const CException& e) {
                error = QString::fromStdString(e.GetErrorMessage());
            } catch (const std::bad_alloc&) {
                error = QString::fromStdString(CMemoryException().GetErrorMessage());
            }
        }
    }
    // Still empty when opening or reading failed, as the handlers above fill it from the
    // exception.
    if (error.isEmpty())
        error = tr("%1 cannot be read: %2").arg(shown, in.errorString());
    const QString aside = m_pSession->KeepAside(file);
    damaged.append(aside.isEmpty() ? tr("%1\nIt was left where it is.").arg(error)
                                   : tr("%1\nIt was kept as %2.").arg(error, FileNameForDisplay(aside)));
    return false;
}

int CRecoveryManager::OfferRecovery(CMainFrame& frame)
{
    m_pFrame = &frame;
    const QStringList files = m_pSession->ClaimEndedSessions();
    std::vector<CRecoveryEntry> entries;
    QStringList damaged;
    for (const QString& file : files) {
        CRecoveryEntry entry;
        if (ReadEntry(file, entry, damaged))
            entries.push_back(std::move(entry));
    }
    if (!damaged.isEmpty())
        m_prompts.ShowMessage(&frame, tr("Some drawings kept for recovery cannot be read:\n\n%1")
                                          .arg(damaged.join(QStringLiteral("\n\n"))));

    int recovered = 0;
    // With no entries the chooser is not called, so no empty dialog appears.
    const std::vector<RecoveryChoice> choices = entries.empty() ? std::vector<RecoveryChoice>()
                                                                : m_chooser(entries, &frame);
    // Should a chooser return fewer choices than entries, the rest are treated as later.
    for (std::size_t i = 0; i < entries.size() && i < choices.size(); ++i) {
        CRecoveryEntry& entry = entries[i];
        if (choices[i] == RecoveryChoice::discard) {
            m_pSession->Discard(entry.file);
            continue;
        }
        if (choices[i] != RecoveryChoice::recover)
            continue; // Later: offered again at the next start.
        auto doc = std::make_unique<CDravikDoc>();
        doc->SetPrompts(&m_prompts);
        QString error;
        // Restored before the file is renamed: when this fails, the file still bears its ended
        // session's name and is found again at the next start.
        if (!doc->RestoreRecovered(std::move(entry.bytes), FileNameForDisplay(entry.file), &error)) {
            m_prompts.ShowMessage(&frame, error);
            continue;
        }
        // The file moves into this session and goes on holding the
        // drawing; when it cannot be moved, a new one is written and the
        // old one stays for the next start.
        const QString adopted = m_pSession->Adopt(entry.file);
        CDravikDoc* added = frame.AddDocument(std::move(doc));
        if (adopted.isEmpty())
            Keep(*added, m_pSession->NewFileName(), false);
        else
            Keep(*added, adopted, true);
        ++recovered;
    }
    // Comes after the last rename and removal, since it deletes the lock files of sessions that
    // have no files left.
    m_pSession->ReleaseClaims();
    return recovered;
}
