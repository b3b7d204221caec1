#pragma once
// The model of one open drawing without its screen: the drawing, the
// selection and the undo manager, created and linked together, whether the
// drawing differs from its file, and every editing operation of the
// document. The application's document class owns one and forwards the
// view's calls and the editing commands to it; the questions the operations
// ask the user go through CUserChoices, the clipboard through CClipboard.
//
// Every operation that changes elements goes through the undo manager.
// What the operations change is reported as change notices (areas in
// drawing units) to the document's listeners, the views, which decide what
// to repaint; no operation knows a window.

#include "editing/SelectionDrag.h"
#include "platform/ChangeNotice.h"
#include "platform/Clipboard.h"
#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CSvgDocument;
class CSvgElement;
class CSvgSelectionList;
class CUndoCommand;
class CUndoManager;
class CUserChoices;

// The command ids the document answers update queries for.
enum EditCommandId : int {
    idUndo = 57643,
    idRedo = 57644,
    idSelectAll = 57642,
    idCut = 57635,
    idCopy = 57634,
    idPaste = 57637,
    idDelete = 32772,
    idBringToFront = 32771,
    idSendToBack = 32774,
    idProperties = 32793,
    idAnimations = 32824,
    idFillColour = 32787,
    idLineColour = 32792,
    idFont = 32788,
    idEditText = 32844,
    idBold = 32794,
    idItalic = 32796,
    idUnderline = 32797,
    idJustifyLeft = 32790,
    idJustifyRight = 32791,
    idJustifyCentre = 32789,
    idTextTop = 32786,
    idTextMiddle = 32785,
    idTextBottom = 32853,
    idAlignLeft = 32777,
    idAlignRight = 32778,
    idAlignTop = 32779,
    idAlignBottom = 32775,
    idAlignVerticalCentre = 32780,
    idAlignHorizontalCentre = 32776,
    idSameHeight = 32781,
    idSameWidth = 32782,
    idGroup = 32829,
    idDuplicate = 32870,
    idUngroup = 32871,
    idDistributeHorizontally = 32872,
    idDistributeVertically = 32873,
    idViewSvg = 32804,
    idSaveSvg = 32854,
    idPreview = 32825,
    idSaveStencil = 32832,
};

struct CCommandState {
    bool enabled { false };
    bool checked { false };
    friend bool operator==(const CCommandState&, const CCommandState&) = default;
};

class CEditDocument {
public:
    explicit CEditDocument(CUserChoices* choices = nullptr, CClipboard* clipboard = nullptr);
    ~CEditDocument();
    CEditDocument(const CEditDocument&) = delete;
    CEditDocument& operator=(const CEditDocument&) = delete;

    CSvgDocument* GetSvgDocument() const { return m_pDrawing.get(); }
    CSvgSelectionList* GetSelection() const { return m_pSelection.get(); }
    CUndoManager* GetUndoManager() const { return m_pUndo.get(); }

    // The services the operations use; none of them is owned.
    void SetUserChoices(CUserChoices* choices) { m_pChoices = choices; }
    void SetClipboard(CClipboard* clipboard) { m_pClipboard = clipboard; }
    // Makes the PNG picture a copy offers; without one a copy has none.
    void SetPngPainter(PngPainter painter) { m_png = std::move(painter); }

    // The views listening to the change notices (not owned). A new drawing
    // (reset, load) is reported as everything changed.
    void AddChangeListener(CChangeSink* listener) { m_changes.AddListener(listener); }
    void RemoveChangeListener(CChangeSink* listener) { m_changes.RemoveListener(listener); }

    // A new empty drawing with a new selection and undo manager, counting
    // as saved.
    void ResetContents();
    // Reads a drawing file in place of the present one (counting as saved).
    // Archive and file errors propagate and leave the document as it was.
    void LoadFile(const std::string& path);
    // Writes the drawing file and marks the document saved.
    void SaveFile(const std::string& path);
    // Puts a drawing read from a recovery file (editing/RecoveryFile.h) in
    // place of the present one, with undo, a manager of that drawing that
    // holds its history. The document counts as modified where the history
    // says so, and always when modified is true and the history stands at
    // its saved state.
    void RestoreContents(std::unique_ptr<CSvgDocument> drawing, std::unique_ptr<CUndoManager> undo, bool modified);

    // Modified means: the drawing differs from the state last saved or
    // loaded, which is where the undo stack stood then. Undoing back to that
    // point makes the document unmodified again.
    bool IsModified() const;
    // The drawing now is what its file holds (after save or load).
    void MarkSaved();
    // Counts the document as modified until the next MarkSaved, for changes
    // made outside the undo manager.
    void MarkModified();
    // Called with the new state whenever IsModified changes by an operation.
    void SetModifiedHandler(std::function<void(bool)> handler) { m_onModified = std::move(handler); }

    // The view's calls.
    bool SelectAt(int x, int y);
    void SelectInRect(int x1, int y1, int x2, int y2);
    void ClearSelection();
    // Every element, in the drawing's order.
    void SelectAll();
    void MoveSelection(int dx, int dy);
    void ResizeSelection(int dx, int dy);
    // A key that moves (or with resize, sizes) the selection by (dx, dy).
    // A run of presses of the same key on the same selection is one undo
    // step: while nothing else was recorded since the run's first press,
    // the next press changes the elements without a step of its own.
    void KeyStep(int key, int dx, int dy, bool resize);
    // The cursor the selection's handles or body show at (x, y).
    std::optional<CursorShape> GetSelectionCursor(int x, int y) const;
    void DrawDrawing(CDC* dc);

    // A drag of the selection, driven by the view's events. The press at
    // (x, y) takes the undo snapshot of the selected elements and starts
    // the drag (false when there is nothing to drag: it ends at once then).
    // TrackTo follows the pointer; EndTrack takes the release point and
    // applies the drag, EndTrackHere applies it where it is (the capture
    // was lost), CancelTrack restores (Esc, the right button, the window
    // closing); the two ends that apply return whether it changed anything.
    // Each end records one step, holding what changed: the press brings a
    // single element to the front, and the drag moves or sizes. A click
    // that changes nothing records nothing. A drag still running when the
    // drawing is replaced or the document destroyed is dropped.
    bool BeginTrackSelection(int x, int y, int snap);
    void TrackTo(int x, int y);
    bool EndTrack(int x, int y);
    bool EndTrackHere();
    void CancelTrack();
    bool IsTracking() const { return m_pDrag != nullptr; }
    // The running drag, for its feedback; null when none runs.
    CSelectionDrag* GetTrack() const { return m_pDrag.get(); }
    COLORREF GetBackgroundColor() const;
    // Appends a new element (a creation, a stencil) to the top of the
    // drawing, recorded for Undo as a step of that name, and adds it to the
    // selection. Returns it.
    CSvgElement* AddElement(std::unique_ptr<CSvgElement> element, std::string stepName = "Add");
    // Puts new elements (a stencil dropped on the canvas) on top of the
    // drawing with the centre of their bounds at centre, as one step, and
    // makes them the selection; false for none.
    bool InsertElementsAt(std::vector<std::unique_ptr<CSvgElement>> elements, CPoint centre);
    // Gives the text element (in place editing) a new text as one step;
    // nothing when the element is gone or its text is the same. True when
    // the text changed.
    bool SetElementText(CSvgElement* element, const std::string& text);

    // The editing commands; each does nothing when the selection does not
    // fit its enable rule.
    void BringToFront();
    void SendToBack();
    void DeleteSelection();
    void GroupSelection();
    // Every selected group gives way to its members, as elements with
    // their styles, where it lay in the stacking order; the members become
    // the selection (beside the other elements selected). One step.
    void UngroupSelection();
    bool CanUngroup() const;
    // Copies of the selected elements, 10 units right and down, become the
    // selection, as one step; the clipboard is not used.
    void DuplicateSelection();
    // Equal gaps between three or more selected elements, across or down;
    // the first and the last stay where they are.
    void DistributeHorizontally();
    void DistributeVertically();
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void AlignHorizontalCentre();
    void AlignVerticalCentre();
    void SameHeight();
    void SameWidth();
    void ChooseFillColor();
    void ChooseLineColor();
    void ChooseFont();
    void EditText();
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    // 0 left, 1 right, 2 centre.
    void SetJustification(int justify);
    // 0 top, 1 middle, 2 bottom.
    void SetVerticalAlignment(int vAlign);
    // True when the user confirmed the dialog.
    bool EditSelectionProperties();
    void EditAnimations();
    // Reverses the last recorded step.
    void UndoLast();
    bool CanUndo() const;
    // Carries the last undone step out again.
    void RedoLast();
    bool CanRedo() const;
    // The names of the steps Undo and Redo take ("Move", "Change Fill");
    // empty when there is none.
    std::string GetUndoName() const;
    std::string GetRedoName() const;

    // The clipboard commands. Copy and Cut are false when nothing could be
    // put on the clipboard (Cut then deletes nothing); Paste is false when
    // the clipboard held no readable elements (nothing changes then).
    // Each paste of the same clipboard content lands kPasteOffset units
    // right of and below the last one (the first, of where the content was
    // copied), so that it shows; PasteClipboardAt puts the top-left corner
    // of the pasted elements at p (the context menu's Paste, at the
    // pointer).
    static constexpr int kPasteOffset = 10;
    bool CopySelection();
    bool CutSelection();
    bool PasteClipboard();
    bool PasteClipboardAt(CPoint p);
    bool CanPaste() const;

    // The update queries of the menus and toolbars.
    int GetSelectedCount() const;
    bool HasText() const;
    // The state of one of the commands above; nothing for another id.
    std::optional<CCommandState> GetCommandState(int id) const;
    // Runs one of the editing commands above by its id (not the four SVG
    // commands, which the application handles); false for another id.
    bool ExecuteCommand(int id);

private:
    class ModifiedWatch;
    // Replaces the three model objects by new ones around drawing.
    void ReplaceContents(std::unique_ptr<CSvgDocument> drawing);
    void NotifyModified();
    // An align or same-size operation, for two or more selected elements.
    void RunOnSeveral(bool (CUndoManager::*operation)(CSvgSelectionList&));

    CUserChoices* m_pChoices;
    CClipboard* m_pClipboard;
    PngPainter m_png;
    std::function<void(bool)> m_onModified;

    // Ends a running drag for good: applied, restored or dropped.
    bool EndDrag(bool apply);
    // The clipboard's elements placed with their top-left corner at p (or
    // the next place after the last paste of the same content) and added.
    bool Paste(std::optional<CPoint> at);
    void Distribute(int axis);

    CChangeBroadcast m_changes;
    // Destroyed in reverse: the drag, then the undo manager (with the
    // removed elements) before the drawing, each with the other still
    // whole.
    std::unique_ptr<CSvgDocument> m_pDrawing;
    std::unique_ptr<CSvgSelectionList> m_pSelection;
    std::unique_ptr<CUndoManager> m_pUndo;
    std::unique_ptr<CUndoCommand> m_pDragSnapshot;
    // The element's place in the stacking order before the press brought
    // it to the front (a drag of one element only).
    std::unique_ptr<CUndoCommand> m_pDragOrder;
    std::unique_ptr<CSelectionDrag> m_pDrag;
    // The clipboard content pasted last (a hash of its bytes) and where.
    std::optional<std::size_t> m_pastedContent;
    CPoint m_ptLastPaste;
    bool m_bModifiedOutside { false };
    bool m_bReportedModified { false };

    // The run of key presses the last step belongs to: the key, the
    // elements it moves and the undo manager's version after the step.
    struct KeyRun {
        int key { 0 };
        std::vector<CSvgElement*> elements;
        std::uint64_t version { 0 };
    };
    std::optional<KeyRun> m_keyRun;
};
