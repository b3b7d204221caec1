#pragma once
// The rectangle tracker: eight resize handles and a movable body around a
// rectangle. It tracks a single shape element (handles resize it, the body
// moves it) and, without handles, the frame of a multiple selection. Built
// on the stack whenever handles are drawn, a cursor is set or a drag runs.
//
// A drag is modal: it takes the mouse capture and pulls events from the
// window until the left button is released, Esc or the right button
// cancels, or the capture is lost. Its feedback is drawn in XOR mode, so
// every frame is removed by drawing it again.

#include "platform/DC.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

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
    static constexpr int kDefaultHandleSize = 6;

    CShapeTracker(const CRect& rect, int style) : m_nStyle(style), m_rect(rect) { }
    virtual ~CShapeTracker() = default;
    CShapeTracker(const CShapeTracker&) = default;
    CShapeTracker& operator=(const CShapeTracker&) = default;

    // The rectangle as given (not normalised).
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    int GetStyle() const { return m_nStyle; }
    void SetHandleSize(int size) { m_nHandleSize = size; }

    // The normalised rectangle, one unit larger on every side.
    CRect GetTrueRect() const;
    // The square of handle 0..7, inside the normalised rectangle.
    CRect GetHandleRect(int handle) const;
    // hitNothing outside the true rectangle, else HitTestHandles.
    int HitTest(int x, int y) const;
    // The first shown handle containing the point, else hitBody.
    int HitTestHandles(int x, int y) const;

    // When the pointer (wnd's cursor position) is over the tracker in the
    // client area: sets the sizing cursor of the handle under it, true.
    bool SetCursor(CWnd* wnd, int hitTest);
    // Runs a drag from the press point (x, y), in logical units, moving the
    // handle under it. element, when given, draws its outline as the
    // feedback. True when the rectangle changed; false when it did not, the
    // drag was cancelled or another window holds the capture.
    bool Track(CSvgElement* element, CWnd* wnd, int x, int y, int snap);
    // The handles (style 0) or the dotted frame, in copy mode.
    void Draw(CDC* dc);

    // Moves the edges handle moves by the pointer's step from the last
    // position to (px, py), snaps them and redraws the feedback.
    void MoveHandleTo(CDC* dc, int handle, int px, int py);

    virtual void DrawTrackerRect(CDC* dc);
    // A hook to constrain the rectangle while dragging handle; by default
    // no constraint.
    virtual void AdjustRect(int handle, CRect& rect);
    // Bits 0..7 for the handles shown: the corners always, the side middles
    // of a side long enough to hold three handles and some room.
    virtual unsigned GetHandleMask() const;
    virtual int GetHandleSize() const { return m_nHandleSize; }

private:
    void DrawFeedback(CDC* dc);
    void EraseFeedback(CDC* dc);

    int m_nStyle { styleHandles };
    CRect m_rect;
    CRect m_rectLast;
    int m_nHandleSize { kDefaultHandleSize };
    int m_nSnap { 0 };
    CPoint m_ptLast;
    CSvgElement* m_pElement { nullptr };
    // Whether the XOR feedback is on the surface now.
    bool m_bFeedbackShown { false };
};
