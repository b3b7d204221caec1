#pragma once
// The tools of one drawing view, without the window: the current tool (an
// object per tool, see Tool.h), the snap size, the creation record of a
// creation, rubber band or point entry in progress, and the drag of the
// selection the tools started. The view turns its Qt events into calls
// here, in drawing units, paints the feedback on its overlay, shows the
// cursor and the context menu; the tools call the document's operations,
// whose changes reach the views as change notices.
//
// The state is that of the drawing view's tool and creation flags. A
// creation, rubber band or point entry ends when another tool is chosen
// or Esc is pressed: a point entry whose points make its shape creates
// that shape (never one of the tool chosen next), anything else is
// dropped.

#include "editing/DragOutline.h"
#include "editing/Tool.h"
#include "platform/Cursor.h"
#include "platform/DC.h"

#include <functional>
#include <memory>
#include <optional>

class CEditDocument;
class CSvgConnector;
class CSvgElement;
class CPointList;

// What the view is told by its tools.
class CToolObserver {
public:
    virtual ~CToolObserver() = default;
    // The feedback (outline, tracker frame, highlight) must be painted
    // again.
    virtual void FeedbackChanged() = 0;
    // The tool, the creation flag or the drag changed: command states and
    // the cursor.
    virtual void ToolStateChanged() = 0;
    // The tools changed the document (other windows, the command states).
    virtual void DocumentEdited() = 0;
};

class CDrawingTools {
public:
    explicit CDrawingTools(CEditDocument& document, CToolObserver* observer = nullptr);
    // A drag the tools run is cancelled.
    ~CDrawingTools();
    CDrawingTools(const CDrawingTools&) = delete;
    CDrawingTools& operator=(const CDrawingTools&) = delete;

    CEditDocument& Document() const { return m_document; }
    // Tool codes: 0 pointer, 1 line, 2 rectangle, ... as the element kinds.
    int GetTool() const { return m_nTool; }
    // Ends a creation in progress as Esc does, then changes the tool.
    void SetTool(int tool);
    // 0 (off) or the grid step.
    int GetSnap() const { return m_nSnap; }
    void SetSnap(int snap) { m_nSnap = snap; }
    // A creation, a rubber band or a point entry is in progress.
    bool IsCreating() const { return m_bCreating; }
    const CDragOutline& GetDragOutline() const { return m_outline; }
    // A drag of the selection runs: the left button belongs to it.
    bool IsDragging() const;

    // The view's events.
    void LeftPress(const CToolEvent& event);
    void Move(const CToolEvent& event);
    void LeftRelease(const CToolEvent& event);
    // True when the tools took the right button (a drag cancelled, a
    // polygon finished); false: the view shows the context menu.
    bool RightPress(const CToolEvent& event);
    // A key while a drag runs: Esc cancels it. True when a drag took the
    // key (every key goes to a running drag).
    bool KeyDuringDrag(int key);
    // Esc outside a drag: ends a creation, rubber band or point entry in
    // progress; a polygon whose points so far make one (three at least) is
    // created, nothing else is. False when nothing was in progress.
    bool Escape();
    // The pointer left the view: the place it was over shows no more.
    void PointerLeft();
    // The view lost the mouse (focus, another window): a drag ends as it
    // stands.
    void CaptureLost();
    // The view goes away (closing): a drag is cancelled.
    void CancelDrag();

    // The feedback of what is in progress, drawn on the overlay in drawing
    // units, and the area it covers (empty when nothing shows).
    void DrawFeedback(CDC& dc) const;
    CRect GetFeedbackBounds() const;
    // The cursor over p; none while a drag runs (it keeps its cursor).
    std::optional<CursorShape> GetCursor(CPoint p) const;

    // For the tools: the operations they share.
    // Starts a creation (or the rubber band) at p with the current tool:
    // the selection is cleared and the creation record begins.
    void BeginCreation(CPoint p);
    // The record's end follows the pointer (Shift keeps squares).
    void DragOutlineTo(const CToolEvent& event);
    // An entered point: the pointer position, snapped (never constrained).
    void AddOutlinePoint(CPoint p);
    // Creates the element of the current tool from the record, adds it
    // (it becomes the selection); then the tool is the pointer again and
    // the creation is over.
    void FinishCreation();
    // Ends the rubber band: selects what lies in it.
    void FinishRubberBand();
    // Starts a drag of the selection from p; false when none starts.
    bool BeginSelectionDrag(CPoint p);
    // A connector being created: once its drag ends, the creation is over.
    void ExpectConnectorDrag(CSvgConnector* connector) { m_pNewConnector = connector; }
    // The creation is over and the pointer tool is back.
    void EndCreation();

    // Called with every element a creation tool made, once it is in the
    // drawing and selected, and with the tool that made it (the view opens
    // a new text for typing).
    using CreatedHandler = std::function<void(CSvgElement& element, int tool)>;
    void SetCreatedHandler(CreatedHandler handler) { m_onCreated = std::move(handler); }

private:
    void ToggleInSelection(CPoint p);
    // Ends what BeginCreation began without creating anything.
    void DropCreation();
    // Whether the points entered so far make the shape of the entry's tool.
    bool EntryMakesShape() const;
    // The element under the hovering pointer and its connection points.
    bool HoverTarget(CSvgElement*& target, CPointList& points, int& chosen) const;
    // A drag the document dropped (its drawing was replaced) ends here too.
    void ForgetVanishedDrag();
    // After a drag of the selection ended.
    void DragEnded();
    void NotifyFeedback();
    void NotifyState();
    void NotifyEdited();

    CEditDocument& m_document;
    CToolObserver* m_pObserver;
    int m_nTool { 0 };
    std::unique_ptr<CTool> m_pTool;
    int m_nSnap { 0 };
    bool m_bCreating { false };
    // The record's outline shows once the pointer moved.
    bool m_bOutlineShown { false };
    CDragOutline m_outline;
    bool m_bDragging { false };
    CSvgConnector* m_pNewConnector { nullptr };
    // Where the pointer hovers with no button held, for a tool that shows
    // it; only the place is kept, so nothing refers to an element.
    std::optional<CPoint> m_hover;
    CreatedHandler m_onCreated;
};

// The tool object of a tool code (the pointer for any unknown code).
std::unique_ptr<CTool> MakeTool(int tool);
