#pragma once
// The undo stack of one document. Every editing operation that changes the
// drawing goes through here: the manager makes the operation's command (one
// per selected element, the further ones as sub-commands of the first),
// names the step, lets it carry the change out and pushes it. Undo pops the
// top command, reverses it and keeps it on the redo list; Redo carries the
// last undone command out again and puts it back on the stack. A new
// change discards what could be redone (a step that changed nothing, such
// as a click, keeps it).
//
// The manager also knows where the stack stood when the drawing was last
// saved or loaded, so the document can tell whether it differs from its
// file, by Undo and Redo alike.

#include "editing/UndoCommands.h"
#include "platform/ChangeNotice.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSvgAnimationList;
class CSvgDocument;
class CSvgElement;
class CSvgSelectionList;

class CUndoManager {
    friend class CUndoHistoryFormat; // stored in recovery files
public:
    // The drawing the operations and Undo report their changes to (none
    // when null).
    explicit CUndoManager(CSvgDocument* drawing = nullptr) : m_pDrawing(drawing) { }
    // Deletes the commands, then the elements in the removed store.
    virtual ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    void Push(std::unique_ptr<CUndoCommand> command);
    // Push, naming the step first.
    void Push(std::unique_ptr<CUndoCommand> command, std::string name);
    int GetCount() const { return static_cast<int>(m_commands.size()); }
    CUndoCommand* GetAt(int i) const { return m_commands[static_cast<std::size_t>(i)].get(); }
    CUndoCommand* GetTop() const { return m_commands.empty() ? nullptr : m_commands.back().get(); }
    // Reverses the top command and moves it to the redo list; nothing on an
    // empty stack.
    void Undo();
    // Carries the last undone command out again and pushes it back; nothing
    // when there is none.
    void Redo();
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
    // The command Redo would carry out; null when there is none.
    CUndoCommand* GetRedoTop() const { return m_redo.empty() ? nullptr : m_redo.back().get(); }
    // The names of the steps Undo and Redo would take; empty when none.
    std::string GetUndoName() const;
    std::string GetRedoName() const;
    // Changes whenever the stack or the redo list does, so that a caller
    // can tell whether a step it pushed is still the last one.
    std::uint64_t GetVersion() const { return m_nVersion; }

    const CRemovedStore& GetRemoved() const { return m_removed; }
    // Where the operations built outside the manager (Ungroup) put the
    // elements they take out of the drawing.
    CRemovedStore& RemovedStore() { return m_removed; }

    // The saved state: the stack as it stands now is what the file holds.
    // Steps that changed nothing do not count. Undoing below the saved
    // position and then recording a change loses the saved state for good.
    void MarkSaved();
    bool IsAtSavedState() const { return m_bSavedReachable && m_nChanges == m_nSavedChanges; }

    // Appends the element to the top of the drawing and records that under
    // the step name given; nothing for null. Returns the element.
    CSvgElement* RecordAdd(std::unique_ptr<CSvgElement> element, CSvgDocument& drawing, std::string name = {});

    // A snapshot of every selected element (null when none is selected);
    // the caller pushes it.
    static std::unique_ptr<CUndoCommand> CreateSnapshot(const CSvgSelectionList& selection);
    // A snapshot of every selected element, pushed under name and
    // refreshed.
    void SnapshotSelection(CSvgSelectionList& selection, std::string name = {});
    // Push; then refresh the selection, when given (recompute its bounds,
    // re-attach the connectors of its elements). The changes themselves
    // were reported as they were made.
    void PushAndRefresh(std::unique_ptr<CUndoCommand> command, CSvgSelectionList* selection);
    void PushAndRefresh(std::unique_ptr<CUndoCommand> command, CSvgSelectionList* selection, std::string name);

    void BringToFront(CSvgElement* element, CSvgDocument& drawing);
    void SendToBack(CSvgElement* element, CSvgDocument& drawing);
    // Takes the selected elements out of the drawing into the removed store
    // and clears the selection.
    void DeleteSelection(CSvgSelectionList& selection, CSvgDocument& drawing);
    // Replaces the selected elements by one group element on top of the
    // drawing and clears the selection; returns the group (null when fewer
    // than two elements are selected).
    CSvgElement* GroupSelection(CSvgSelectionList& selection, CSvgDocument& drawing);

    // Each moves or sizes every selected element but the reference; false
    // when there is no reference (nothing recorded).
    bool AlignLeft(CSvgSelectionList& selection);
    bool AlignRight(CSvgSelectionList& selection);
    bool AlignTop(CSvgSelectionList& selection);
    bool AlignBottom(CSvgSelectionList& selection);
    bool AlignHorizontalCentre(CSvgSelectionList& selection);
    bool AlignVerticalCentre(CSvgSelectionList& selection);
    bool SameHeight(CSvgSelectionList& selection);
    bool SameWidth(CSvgSelectionList& selection);

    // Value operations on every selected element; nothing when none is.
    void SetFillColor(CSvgSelectionList& selection, COLORREF colour);
    void SetLineColor(CSvgSelectionList& selection, COLORREF colour);
    void SetBold(CSvgSelectionList& selection, bool bold);
    void SetItalic(CSvgSelectionList& selection, bool italic);
    void SetUnderline(CSvgSelectionList& selection, bool underline);
    void SetJustification(CSvgSelectionList& selection, int justify);
    void SetVerticalAlignment(CSvgSelectionList& selection, int vAlign);

    // Records the element's animations, lets edit change them (the Edit
    // Animations dialog) and pushes the record whatever edit answered; the
    // step counts as a change only when the list differs afterwards.
    // Returns edit's answer.
    bool EditAnimations(CSvgElement* element, const std::function<bool(CSvgAnimationList&)>& edit);

private:
    enum class Edge { left, right, top, bottom, centreX, centreY, height, width };
    bool AlignOrSize(CSvgSelectionList& selection, Edge edge);
    void NoteArea(CSvgElement* element) const;
    template <class Command, class Value>
    void RecordValue(CSvgSelectionList& selection, Value value, const char* name);

    CSvgDocument* m_pDrawing;
    // Declared first, so that the commands (which refer to its elements)
    // go before it.
    CRemovedStore m_removed;
    std::vector<std::unique_ptr<CUndoCommand>> m_commands;
    // Undone commands, the next one to redo last.
    std::vector<std::unique_ptr<CUndoCommand>> m_redo;
    std::uint64_t m_nVersion { 0 };
    // Commands on the stack that changed the drawing, and their number at
    // the last save.
    int m_nChanges { 0 };
    int m_nSavedChanges { 0 };
    bool m_bSavedReachable { true };
};
