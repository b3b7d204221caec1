#pragma once
// The persistent form of an undo history, kept in recovery files
// (editing/RecoveryFile.h) so that Undo still works after a crash: the
// elements the undo manager keeps aside (deleted or grouped ones), the
// attachments of the connectors to them, and every command with its kind,
// whether it changed the drawing, its element, the old state it recorded
// and its sub-commands, followed by where the stack stood at the last save.
//
// Elements are written as references through the archive that wrote the
// drawing just before, so that they read back as the very objects the
// drawing and the removed store hold.
//
// The history is written from the newest command down. A command of a kind
// this form does not know ends it: what lies below it cannot be undone after
// a recovery, and a saved state below it counts as unreachable.
//
// Reading trusts nothing. Kinds, counts and nesting are checked; every
// element a command names must be one of the drawing's or the removed
// store's; a recorded state must read back into an element of its class;
// and a history whose Undo would reach an element an earlier Undo destroyed
// is refused. Every refusal is a CArchiveException (bad format).

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class CArchive;
class CSvgDocument;
class CSvgElement;
class CUndoCommand;
class CUndoManager;

class CUndoHistoryFormat {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // Writes the removed elements, their attachments and the commands of an
    // undo manager, a piece at a time. The manager, its commands and the
    // drawing must not change between the calls of one writer (the caller
    // starts again when they do).
    class Writer {
    public:
        // Whether the document counts as modified (the recovered one will).
        Writer(const CUndoManager& undo, bool modified);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        // Writes until done (true) or past the deadline (false: call again).
        bool WriteUntil(CArchive& ar, Deadline deadline);

    private:
        enum class Stage { removedCount, removed, attachments, commands, end, done };
        struct Frame {
            const CUndoCommand* command;
            int nextSub;
        };
        bool WriteRemoved(CArchive& ar, Deadline deadline);
        bool WriteAttachments(CArchive& ar, Deadline deadline);
        bool WriteCommands(CArchive& ar, Deadline deadline);
        void WriteEnd(CArchive& ar);

        const CUndoManager& m_undo;
        bool m_bModified;
        Stage m_stage { Stage::removedCount };
        // The removed store's elements, in the order written.
        std::vector<const CSvgElement*> m_removed;
        std::size_t m_nNext { 0 };
        // The next top-level command to write (newest first), and the walk
        // through the one being written.
        int m_nNextTop;
        std::vector<Frame> m_walk;
        // Commands written that changed the drawing.
        int m_nChangesWritten { 0 };
    };

    // Reads what a Writer wrote into undo, a new manager of drawing, which
    // was read by the same archive just before. Afterwards the manager holds
    // the removed elements and the commands, and its saved state is where
    // it was. Returns whether the document counted as modified.
    static bool Read(CArchive& ar, CUndoManager& undo, CSvgDocument& drawing);

    // The kind of a command as the form writes it; 0 for one it does not
    // know (or a command tree nested deeper than it writes).
    static std::uint8_t KindOf(const CUndoCommand& command);
    static bool CanStore(const CUndoCommand& command, int depth = 0);

    // Command trees nested deeper are neither written nor read.
    static constexpr int kMaxDepth = 8;

private:
    struct ReadContext;
    static void WriteNode(CArchive& ar, const CUndoCommand& command);
    static std::unique_ptr<CUndoCommand> ReadNode(CArchive& ar, ReadContext& context, int depth);
    // Follows Undo through the command as it would run, refusing a command
    // that names an element an earlier step destroyed.
    static void CheckUndoOrder(const CArchive& ar, const CUndoCommand& command, ReadContext& context);
};
