#pragma once
// The undo stack of one document. Every editing operation that changes the
// drawing goes through here: the manager makes the operation's command (one
// per selected element, the further ones as sub-commands of the first),
// lets it carry the change out and pushes it. Undo pops the top command and
// reverses it. There is no redo.
//
// The manager also knows where the stack stood when the drawing was last
// saved or loaded, so the document can tell whether it differs from its
// file.

#include "editing/UndoCommands.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

#include <functional>
#include <memory>
#include <vector>

class CSvgAnimationList;
class CSvgDocument;
class CSvgElement;
class CSvgSelectionList;

class CUndoManager {
public:
    CUndoManager() = default;
    // Deletes the commands, then the elements in the removed store.
    virtual ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    void Push(std::unique_ptr<CUndoCommand> command);
    int GetCount() const { return static_cast<int>(m_commands.size()); }
    CUndoCommand* GetAt(int i) const { return m_commands[static_cast<std::size_t>(i)].get(); }
    CUndoCommand* GetTop() const { return m_commands.empty() ? nullptr : m_commands.back().get(); }
    // Reverses and deletes the top command; nothing on an empty stack.
    void Undo();

    const CRemovedStore& GetRemoved() const { return m_removed; }

    // The saved state: the stack as it stands now is what the file holds.
    // Steps that changed nothing do not count. Undoing below the saved
    // position and then recording a change loses the saved state for good.
    void MarkSaved();
    bool IsAtSavedState() const { return m_bSavedReachable && m_nChanges == m_nSavedChanges; }

    // Appends the element to the top of the drawing and records that;
    // nothing for null. Returns the element.
    CSvgElement* RecordAdd(std::unique_ptr<CSvgElement> element, CSvgDocument& drawing);

    // A snapshot of every selected element (null when none is selected);
    // the caller pushes it.
    static std::unique_ptr<CUndoCommand> CreateSnapshot(const CSvgSelectionList& selection);
    // A snapshot of every selected element, pushed and refreshed.
    void SnapshotSelection(CWnd* view, CSvgSelectionList& selection);
    // Push; then refresh the selection (invalidate its area, recompute its
    // bounds, redraw, re-attach the connectors of its elements), or without
    // a selection redraw the whole view.
    void PushAndRefresh(std::unique_ptr<CUndoCommand> command, CSvgSelectionList* selection, CWnd* view);

    void BringToFront(CWnd* view, CSvgElement* element, CSvgDocument& drawing);
    void SendToBack(CWnd* view, CSvgElement* element, CSvgDocument& drawing);
    // Takes the selected elements out of the drawing into the removed store
    // and clears the selection.
    void DeleteSelection(CWnd* view, CSvgSelectionList& selection, CSvgDocument& drawing);
    // Replaces the selected elements by one group element on top of the
    // drawing and clears the selection; returns the group (null when fewer
    // than two elements are selected).
    CSvgElement* GroupSelection(CWnd* view, CSvgSelectionList& selection, CSvgDocument& drawing);

    // Each moves or sizes every selected element but the reference; false
    // when there is no reference (nothing recorded).
    bool AlignLeft(CWnd* view, CSvgSelectionList& selection);
    bool AlignRight(CWnd* view, CSvgSelectionList& selection);
    bool AlignTop(CWnd* view, CSvgSelectionList& selection);
    bool AlignBottom(CWnd* view, CSvgSelectionList& selection);
    bool AlignHorizontalCentre(CWnd* view, CSvgSelectionList& selection);
    bool AlignVerticalCentre(CWnd* view, CSvgSelectionList& selection);
    bool SameHeight(CWnd* view, CSvgSelectionList& selection);
    bool SameWidth(CWnd* view, CSvgSelectionList& selection);

    // Value operations on every selected element; nothing when none is.
    void SetFillColor(CWnd* view, CSvgSelectionList& selection, COLORREF colour);
    void SetLineColor(CWnd* view, CSvgSelectionList& selection, COLORREF colour);
    void SetBold(CWnd* view, CSvgSelectionList& selection, bool bold);
    void SetItalic(CWnd* view, CSvgSelectionList& selection, bool italic);
    void SetUnderline(CWnd* view, CSvgSelectionList& selection, bool underline);
    void SetJustification(CWnd* view, CSvgSelectionList& selection, int justify);
    void SetVerticalAlignment(CWnd* view, CSvgSelectionList& selection, int vAlign);

    // Records the element's animations, lets edit change them (the Edit
    // Animations dialog) and pushes the record whatever edit answered; the
    // step counts as a change only when the list differs afterwards.
    // Returns edit's answer.
    bool EditAnimations(CSvgElement* element, const std::function<bool(CSvgAnimationList&)>& edit);

private:
    enum class Edge { left, right, top, bottom, centreX, centreY, height, width };
    bool AlignOrSize(CWnd* view, CSvgSelectionList& selection, Edge edge);
    template <class Command, class Value>
    void RecordValue(CWnd* view, CSvgSelectionList& selection, Value value);

    // Declared first, so that the commands (which refer to its elements)
    // go before it.
    CRemovedStore m_removed;
    std::vector<std::unique_ptr<CUndoCommand>> m_commands;
    // Commands on the stack that changed the drawing, and their number at
    // the last save.
    int m_nChanges { 0 };
    int m_nSavedChanges { 0 };
    bool m_bSavedReachable { true };
};
