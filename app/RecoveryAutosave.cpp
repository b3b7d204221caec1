#include "app/RecoveryAutosave.h"

#include "app/DravikDoc.h"
#include "app/FileNames.h"
#include "app/RecoverySession.h"
#include "editing/EditDocument.h"
#include "editing/RecoveryFile.h"
#include "editing/UndoManager.h"
#include "model/SvgElement.h"

#include <QApplication>
#include <QDateTime>

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

CAutosaveTimes g_times;

// How soon a file is tried again when a dialog or a drag held it up.
constexpr std::chrono::milliseconds kBusyRetry { 250 };
// After this many overdue files were dropped, the next one is made at once.
constexpr int kMostOverdueDrops = 4;

} // namespace

void CDocumentAutosave::SetTimes(const CAutosaveTimes& times)
{
    g_times = times;
}

CAutosaveTimes CDocumentAutosave::Times()
{
    return g_times;
}

CDocumentAutosave::CDocumentAutosave(CDravikDoc& doc, CRecoverySession& session, const QString& path, bool current)
    : QObject(&doc), m_pDoc(&doc), m_session(session), m_path(path), m_nOwner(session.NewOwner())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CDocumentAutosave::StartFile);
    // A zero timer runs once the events waiting are handled, so that input
    // and painting always come before the next piece.
    m_pieceTimer.setSingleShot(true);
    m_pieceTimer.setInterval(0);
    connect(&m_pieceTimer, &QTimer::timeout, this, &CDocumentAutosave::RunPiece);
    doc.Edit().AddChangeListener(this);
    connect(&doc, &CDravikDoc::modifiedChanged, this, &CDocumentAutosave::NoteChange);
    connect(&doc, &CDravikDoc::titleChanged, this, &CDocumentAutosave::NoteChange);
    connect(&doc, &CDravikDoc::closing, this, &CDocumentAutosave::Detach);
    if (current) {
        m_bFileThere = m_bMayExist = true;
        m_nFileRevision = m_nRevision;
    } else if (doc.IsModified()) {
        NoteChange();
    }
}

CDocumentAutosave::~CDocumentAutosave()
{
    Detach();
}

bool CDocumentAutosave::IsUpToDate() const
{
    if (!m_pDoc)
        return true;
    if (!m_pDoc->IsModified())
        return !m_bFileThere;
    return m_bFileThere && m_nFileRevision == m_nRevision;
}

void CDocumentAutosave::NoteChange()
{
    // Called for every area an operation reports: only counted here, and
    // looked at once the operation is over.
    ++m_nRevision;
    if (m_bChangeQueued)
        return;
    m_bChangeQueued = true;
    QMetaObject::invokeMethod(this, &CDocumentAutosave::OnChanged, Qt::QueuedConnection);
}

void CDocumentAutosave::OnChanged()
{
    m_bChangeQueued = false;
    if (!m_pDoc)
        return;
    m_nLastChange = QDateTime::currentMSecsSinceEpoch();
    if (!m_pDoc->IsModified()) {
        // Saved, or undone to where it was saved: nothing to keep.
        m_timer.stop();
        m_firstUnwritten.reset();
        RemoveFile();
        return;
    }
    if (!m_firstUnwritten)
        m_firstUnwritten = Clock::now();
    Schedule();
}

void CDocumentAutosave::Schedule()
{
    // The quiet time after the last change, but never past the longest an
    // unwritten change may wait.
    const Clock::time_point now = Clock::now();
    const Clock::time_point due = *m_firstUnwritten + g_times.longest;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(std::min<Clock::duration>(
        g_times.quiet, std::max<Clock::duration>(due - now, Clock::duration::zero())));
    m_timer.start(wait);
}

bool CDocumentAutosave::IsBusy() const
{
    // A dialog changes its element before its step is recorded, and a drag
    // records its step when it ends.
    return QApplication::activeModalWidget() || (m_pDoc && m_pDoc->Edit().IsTracking());
}

void CDocumentAutosave::StartFile()
{
    if (!m_pDoc)
        return;
    if (!m_pDoc->IsModified()) {
        RemoveFile();
        return;
    }
    if (IsUpToDate())
        return;
    if (IsBusy()) {
        m_timer.start(kBusyRetry);
        return;
    }
    const CEditDocument& edit = m_pDoc->Edit();
    CRecoveryHeader header { FileNameToBytes(m_pDoc->GetPathName()), m_pDoc->GetTitle().toStdString(), m_nLastChange };
    m_pWriter = std::make_unique<CRecoveryWriter>(edit, std::move(header));
    const CUndoManager* undo = edit.GetUndoManager();
    m_begun = Begun { m_nRevision, edit.GetSvgDocument(), undo, undo->GetCount(), undo->GetTop() };
    RunPiece();
}

bool CDocumentAutosave::FileStillValid() const
{
    // Every change of the drawing is a change notice, every step a change
    // of the stack: either makes what was written so far worthless.
    const CEditDocument& edit = m_pDoc->Edit();
    const CUndoManager* undo = edit.GetUndoManager();
    return m_nRevision == m_begun.revision && edit.GetSvgDocument() == m_begun.drawing && undo == m_begun.undo
        && undo->GetCount() == m_begun.commands && undo->GetTop() == m_begun.top && !IsBusy();
}

void CDocumentAutosave::DropFile()
{
    if (!m_pWriter)
        return;
    m_pWriter.reset();
    if (m_firstUnwritten && Clock::now() >= *m_firstUnwritten + g_times.longest)
        ++m_nOverdueDrops;
}

void CDocumentAutosave::RunPiece()
{
    if (!m_pWriter)
        return;
    if (!m_pDoc || !FileStillValid()) {
        // A change begins the next file itself; a dialog or a drag only
        // puts it off.
        const bool busy = m_pDoc && IsBusy() && m_nRevision == m_begun.revision;
        DropFile();
        if (busy)
            m_timer.start(kBusyRetry);
        return;
    }
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = m_nOverdueDrops >= kMostOverdueDrops
                                           ? Clock::time_point::max()
                                           : start + g_times.piece * (1 << m_nOverdueDrops);
    const bool done = m_pWriter->WriteUntil(deadline);
    m_longestPiece = std::max<std::chrono::nanoseconds>(m_longestPiece, Clock::now() - start);
    if (!done) {
        m_pieceTimer.start();
        return;
    }

    std::vector<std::uint8_t> bytes = m_pWriter->TakeBytes();
    // The writer's table of every element written goes on the session's
    // thread: freeing it here would be a pause of its own.
    std::shared_ptr<CRecoveryWriter> spent(std::move(m_pWriter));
    m_firstUnwritten.reset();
    m_nOverdueDrops = 0;
    m_bMayExist = true;
    const std::uint64_t revision = m_begun.revision;
    const std::uint64_t generation = m_nGeneration;
    QPointer<CDocumentAutosave> self(this);
    m_session.Write(m_nOwner, m_path, std::move(bytes), [self, revision, generation](const QString& error) {
        if (self)
            self->OnWritten(revision, generation, error);
    }, std::move(spent));
}

void CDocumentAutosave::OnWritten(std::uint64_t revision, std::uint64_t generation, const QString& error)
{
    if (generation != m_nGeneration || !m_pDoc)
        return; // removed since
    if (!error.isEmpty()) {
        // Tried again later; meanwhile the user learns that the changes
        // are not kept.
        if (!m_firstUnwritten)
            m_firstUnwritten = Clock::now();
        m_timer.start(g_times.longest);
        emit failed(tr("The unsaved changes to %1 could not be kept for recovery: %2")
                        .arg(m_pDoc->GetTitle(), error));
        return;
    }
    m_bFileThere = true;
    m_nFileRevision = std::max(m_nFileRevision, revision);
    if (IsUpToDate())
        emit written();
}

void CDocumentAutosave::RemoveFile()
{
    DropFile();
    // A write asked for may still be on its way: the removal follows it.
    if (m_bMayExist)
        m_session.Remove(m_path);
    m_bMayExist = m_bFileThere = false;
    m_nFileRevision = 0;
    ++m_nGeneration;
}

void CDocumentAutosave::Detach()
{
    if (!m_pDoc)
        return;
    m_pDoc->Edit().RemoveChangeListener(this);
    disconnect(m_pDoc, nullptr, this, nullptr);
    m_timer.stop();
    m_pieceTimer.stop();
    m_session.Forget(m_nOwner);
    RemoveFile();
    m_pDoc = nullptr;
}
