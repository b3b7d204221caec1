#pragma once
// The rectangle tracker: eight resize handles and a movable body around a
// rectangle. It tracks a single shape element (handles resize it, the body
// moves it) and, without handles, the frame of a multiple selection. Built
// whenever handles are drawn, a cursor is asked for or a drag runs.
//
// A drag is driven by the view's events: BeginDrag at the press, DragTo for
// every pointer position (the release's included), then EndDrag, or
// CancelDrag (Esc, the right button) which restores the rectangle. Between
// them the tracker keeps the drag's state, and its feedback (the element's
// outline or the dotted frame where the rectangle now is) is painted on
// the view's overlay by DrawFeedback.

#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/Geometry.h"
#include "platform/Handles.h"

#include <optional>

class CSvgElement;

class CShapeTracker {
public:
    // Handle numbers; hitBody is the inside away from any handle.
    enum Handle : int {
        hitNothing = -1, hitTopLeft = 0, hitTopRight = 1, hitBottomRight = 2, hitBottomLeft = 3,
        hitTop = 4, hitRight = 5, hitBottom = 6, hitLeft = 7, hitBody = 8,
    };
    // Style 0 draws handles; any other style (the selection uses 2) only a
    // dotted frame.
    static constexpr int styleHandles = 0;
    static constexpr int styleFrame = 2;
    // Handles are kHandlePixels screen pixels wide (platform/Handles.h).
    static constexpr int kDefaultHandleSize = kHandlePixels;

    CShapeTracker(const CRect& rect, int style) : m_nStyle(style), m_rect(rect) { }
    virtual ~CShapeTracker() = default;
    CShapeTracker(const CShapeTracker&) = default;
    CShapeTracker& operator=(const CShapeTracker&) = default;

    // The rectangle as given (not normalised).
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    int GetStyle() const { return m_nStyle; }
    // The handles' width in screen pixels; 0 for none.
    void SetHandleSize(int size) { m_nHandleSize = size; }

    // The normalised rectangle, one unit larger on every side.
    CRect GetTrueRect() const;
    // The square of handle 0..7, inside the normalised rectangle, in
    // drawing units at the handles' scale; and the whole units it covers.
    CHandleSquare GetHandleSquare(int handle) const;
    CRect GetHandleRect(int handle) const;
    // A handle (HitTestHandles), else hitBody inside the true rectangle,
    // else hitNothing.
    int HitTest(int x, int y) const;
    // The first shown handle whose square, or the reach of kHandleReachPixels
    // around it, meets the unit at (x, y), else hitBody. Inward, the reach
    // applies only on a side long enough to keep room for the body.
    int HitTestHandles(int x, int y) const;

    // The sizing cursor of the handle under (x, y), the move cursor over
    // the body; none off the tracker.
    std::optional<CursorShape> GetCursor(int x, int y) const;
    // The handles (style 0) or the dotted frame, in copy mode.
    void Draw(CDC* dc) const;

    // Starts a drag of the handle under the press point (x, y); element,
    // when given, gives the outline the feedback shows.
    void BeginDrag(CSvgElement* element, int x, int y, int snap);
    // The pointer is at (px, py): the handle's edges follow, snapped.
    void DragTo(int px, int py);
    // The drag ends with the rectangle it reached.
    void EndDrag();
    // The drag ends with the rectangle it began with.
    void CancelDrag();
    bool IsDragging() const { return m_bDragging; }
    // The handle the last drag began on (hitBody for a move).
    int GetDragHandle() const { return m_nHandle; }
    // Whether the rectangle differs from the one the last drag began with.
    bool HasChanged() const { return m_rect != m_rectLast; }

    // Moves the edges handle moves by the pointer's step from the last
    // position to (px, py), and snaps them.
    void MoveHandleTo(int handle, int px, int py);

    // The drag's feedback: the element's outline in the rectangle, or the
    // dotted frame, in the feedback pen; and the area it covers.
    virtual void DrawFeedback(CDC* dc);
    CRect GetFeedbackBounds() const;
    // A hook to constrain the rectangle while dragging handle; by default
    // no constraint.
    virtual void AdjustRect(int handle, CRect& rect);
    // Bits 0..7 for the handles shown: the corners always, the side middles
    // of a side long enough to hold three handles and some room.
    virtual unsigned GetHandleMask() const;
    // The handles' width in screen pixels (0: none).
    virtual int GetHandleSize() const { return m_nHandleSize; }

private:
    int m_nStyle { styleHandles };
    CRect m_rect;
    CRect m_rectLast;
    int m_nHandleSize { kDefaultHandleSize };
    int m_nSnap { 0 };
    int m_nHandle { hitBody };
    CPoint m_ptLast;
    CSvgElement* m_pElement { nullptr };
    bool m_bDragging { false };
};
