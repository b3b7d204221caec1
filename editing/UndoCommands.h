#pragma once
// The undo records of the operations that change which elements the drawing
// holds, where they lie in it, or their whole stored state. Each command is
// about one element; an operation on several selected elements makes one
// command for the first and hangs the others under it as sub-commands, so
// that one Undo reverses the whole operation.
//
// Commands are not stored in files: they are plain classes, not persistent
// ones. An undone or redone command reports the elements it changes to the
// drawing it was pushed for, which tells the views.
//
// Redo carries an undone change out again. The manager redoes a command
// only in the state its Undo left, so each command keeps what it needs to
// go both ways: a snapshot swaps the element's state with the one it holds,
// an undone addition keeps its element alive until it is redone or the
// command is dropped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CSvgDocument;
class CSvgElement;

class CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    explicit CUndoCommand(CSvgElement* element) : m_pElement(element) { }
    virtual ~CUndoCommand() = default;
    CUndoCommand(const CUndoCommand&) = delete;
    CUndoCommand& operator=(const CUndoCommand&) = delete;

    // Carries the change out again (for commands that do not change things
    // as they are made); the base does that for every sub-command in order.
    virtual void Do();
    // Reverses the change; the base undoes every sub-command in order.
    virtual void Undo();
    // Carries the change out again after Undo reversed it; the base redoes
    // every sub-command in order.
    virtual void Redo();

    void AddSub(std::unique_ptr<CUndoCommand> command) { m_subs.push_back(std::move(command)); }
    int GetSubCount() const { return static_cast<int>(m_subs.size()); }
    CUndoCommand* GetSub(int i) const { return m_subs[static_cast<std::size_t>(i)].get(); }
    CSvgElement* GetElement() const { return m_pElement; }

    // Whether the operation changed the drawing. A drag that moved nothing
    // still leaves its step on the stack, but that step does not make the
    // document differ from its saved state.
    bool ChangesDrawing() const { return m_bChangesDrawing; }
    void SetChangesDrawing(bool changes) { m_bChangesDrawing = changes; }

    // The drawing this command and its sub-commands report to what Undo
    // changes.
    void SetDrawing(CSvgDocument* drawing);

    // The step's name as Edit > Undo and Redo show it ("Move", "Change
    // Fill"); empty for a command nobody named.
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

protected:
    void DoSubs();
    void UndoSubs();
    void RedoSubs();
    CSvgDocument* GetDrawing() const { return m_pDrawing; }
    // Reports the area the element paints now as changed.
    void NoteArea(CSvgElement* element) const;

private:
    CSvgElement* m_pElement;
    CSvgDocument* m_pDrawing { nullptr };
    std::vector<std::unique_ptr<CUndoCommand>> m_subs;
    bool m_bChangesDrawing { true };
    std::string m_name;
};

// The elements Delete and Group took out of the drawing. They stay alive
// here (so connectors attached to them keep valid ends) until an Undo puts
// them back, or until the store is destroyed with its undo manager.
class CRemovedStore {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    CRemovedStore() = default;
    CRemovedStore(const CRemovedStore&) = delete;
    CRemovedStore& operator=(const CRemovedStore&) = delete;

    // Keeps the element (nothing for null).
    void Take(std::unique_ptr<CSvgElement> element);
    // Hands it back; null when the element is not here.
    std::unique_ptr<CSvgElement> Release(const CSvgElement* element);
    bool Contains(const CSvgElement* element) const { return m_elements.count(element) != 0; }
    int GetCount() const { return static_cast<int>(m_elements.size()); }

private:
    std::unordered_map<const CSvgElement*, std::unique_ptr<CSvgElement>> m_elements;
};

// An element appended to the top of the drawing (a creation, a paste, a
// group). Made with the element, which it appends; Undo takes it out, then
// undoes the sub-commands. The element taken out lives on in the command
// (Redo appends it again) and is destroyed with it; connectors of the
// drawing attached to it are freed, as if it had gone.
class CAddCommand final : public CUndoCommand {
public:
    CAddCommand(std::unique_ptr<CSvgElement> element, CSvgDocument& drawing);
    ~CAddCommand() override;
    void Undo() override;
    void Redo() override;

private:
    CSvgDocument& m_drawing;
    std::unique_ptr<CSvgElement> m_pUndone;
};

// An element taken out of the drawing into the removed store. Undo undoes
// the sub-commands first and then appends the element to the top again, so
// the first element of a deleted selection comes back topmost.
class CDeleteCommand final : public CUndoCommand {
public:
    enum class Removal { now, byCaller };
    // With Removal::byCaller the caller takes the element out of the
    // drawing itself (several at once, in one pass over the list) and hands
    // it to the store.
    CDeleteCommand(CSvgElement* element, CSvgDocument& drawing, CRemovedStore& store, Removal removal = Removal::now);
    void Undo() override;
    // Takes the element and those of every deletion among the sub-commands
    // out again, in one pass over the drawing.
    void Redo() override;
    // The same for the deletions among commands (a group's members).
    static void RedoDeletions(const std::vector<CUndoCommand*>& commands);

private:
    CSvgDocument& m_drawing;
    CRemovedStore& m_store;
};

// Bring to front and Send to back: the element's index before the move
// (and, once undone, the one it had after it, for Redo).
class CZOrderCommand final : public CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    CZOrderCommand(CSvgElement* element, CSvgDocument& drawing);
    void Undo() override;
    void Redo() override;
    int GetIndex() const { return m_nIndex; }

private:
    CSvgDocument& m_drawing;
    int m_nIndex;
    int m_nRedoIndex { -1 };
};

// The element's whole stored state, written through the archive before a
// change and read back into the same element on Undo.
//
// A connector's ends are kept apart from the stored bytes: stored as they
// are, they would write the attached elements into the snapshot and read
// fresh copies of them back. The snapshot stores the connector with free
// ends and records the real attached elements, which Undo attaches again.
// After the state is back, connectors attached to the element follow it.
// Undo and Redo each keep the state they replace, for the other.
class CSnapshotCommand final : public CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    explicit CSnapshotCommand(CSvgElement* element);
    void Do() override { }
    void Undo() override;
    void Redo() override;
    std::size_t GetStateSize() const { return m_state.size(); }

private:
    struct Attachments {
        CSvgElement* start { nullptr };
        int startIndex { -1 };
        CSvgElement* end { nullptr };
        int endIndex { -1 };
    };
    // The element's state now, as the constructor records it.
    void Record();
    // Puts the held state back and holds the one it replaced.
    void Swap();

    // A snapshot whose state was stored before (read from a recovery file).
    CSnapshotCommand(CSvgElement* element, std::vector<std::uint8_t> state)
        : CUndoCommand(element), m_state(std::move(state)) { }

    std::vector<std::uint8_t> m_state;
    std::optional<Attachments> m_attachments;
};

// The element's animation list as stored, before the Edit Animations
// dialog changed it (once undone: the list the dialog made).
class CAnimationsCommand final : public CUndoCommand {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    explicit CAnimationsCommand(CSvgElement* element);
    void Undo() override;
    void Redo() override;
    // Whether the list now differs from the recorded one.
    bool HasChanged() const;

private:
    void Swap();

    std::vector<std::uint8_t> m_state;
};


