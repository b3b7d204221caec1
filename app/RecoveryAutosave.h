#pragma once
// Keeps the recovery file of one open document (editing/RecoveryFile.h) up
// to date while it has unsaved changes, a new document never saved
// included: 2 s after the last change, and at least every 30 s while the
// changes keep coming. The file goes when the document is saved (or undone
// to its saved state) and when it closes.
//
// No pause the user can feel: the file is made on the editor's thread in
// pieces of a few milliseconds, between which the editor handles its events
// as always; a change meanwhile drops the pieces and a new file is begun.
// Sealing and writing the file to the disk is the session's thread's work
// (app/RecoverySession.h). Nothing is written while a dialog is open or a
// drag runs, since their changes are not recorded yet.

#include "platform/ChangeNotice.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class CDravikDoc;
class CRecoverySession;
class CRecoveryWriter;
class CSvgDocument;
class CUndoCommand;
class CUndoManager;

struct CAutosaveTimes {
    // The quiet time after a change before the file is written.
    std::chrono::milliseconds quiet { 2000 };
    // The most an unsaved change waits, however often more changes come.
    std::chrono::milliseconds longest { 30000 };
    // One piece of work on the editor's thread.
    std::chrono::microseconds piece { 4000 };
};

class CDocumentAutosave final : public QObject, private CChangeSink {
    Q_OBJECT
public:
    // Keeps doc's file at path, a name of session's. current: the file
    // there holds the document as it is already (a recovered one).
    CDocumentAutosave(CDravikDoc& doc, CRecoverySession& session, const QString& path, bool current = false);
    ~CDocumentAutosave() override;

    // The times of every document (tests shorten them).
    static void SetTimes(const CAutosaveTimes& times);
    static CAutosaveTimes Times();

    QString FileName() const { return m_path; }
    // The document has no unsaved change that its file lacks.
    bool IsUpToDate() const;
    // The longest piece of work on the editor's thread so far.
    std::chrono::nanoseconds LongestPiece() const { return m_longestPiece; }

signals:
    // The file now holds the document as it is.
    void written();
    // The file could not be written; the message says why.
    void failed(const QString& message);

private:
    // Change notices: the drawing or its history may have changed.
    void AreaChanged(const CRect&) override { NoteChange(); }
    void AllChanged() override { NoteChange(); }
    void SelectionChanged() override { }

    void NoteChange();
    void OnChanged();
    void Schedule();
    void StartFile();
    void RunPiece();
    bool IsBusy() const;
    bool FileStillValid() const;
    void DropFile();
    void OnWritten(std::uint64_t revision, std::uint64_t generation, const QString& error);
    void RemoveFile();
    void Detach();

    QPointer<CDravikDoc> m_pDoc;
    CRecoverySession& m_session;
    QString m_path;
    int m_nOwner;
    QTimer m_timer;
    QTimer m_pieceTimer;

    // Every change counts up; the file holds m_nFileRevision.
    std::uint64_t m_nRevision { 1 };
    std::uint64_t m_nFileRevision { 0 };
    // Counts the removals, so that a write begun before one is not taken
    // for the file that is there.
    std::uint64_t m_nGeneration { 0 };
    bool m_bFileThere { false };
    // A file was written or asked for since the last removal.
    bool m_bMayExist { false };
    bool m_bChangeQueued { false };
    // When the oldest change the file lacks was made, and when the last.
    std::optional<std::chrono::steady_clock::time_point> m_firstUnwritten;
    std::int64_t m_nLastChange { 0 };

    // The file being made, and what the document was when it began.
    std::unique_ptr<CRecoveryWriter> m_pWriter;
    struct Begun {
        std::uint64_t revision;
        const CSvgDocument* drawing;
        const CUndoManager* undo;
        int commands;
        const CUndoCommand* top;
    } m_begun {};
    // Files dropped by changes although their time was up: each makes the
    // next one's pieces longer, so that a stream of changes cannot keep the
    // file from being written.
    int m_nOverdueDrops { 0 };
    std::chrono::nanoseconds m_longestPiece { 0 };
};
