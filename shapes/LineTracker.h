#pragma once
// The tracker of a straight line: two end handles and a midpoint handle
// (hittable, not drawn). Built from a line's two points whenever its
// handles are drawn, a point is tested or a drag runs.
//
// A drag moves one end (its handle) or the whole line (the midpoint or the
// segment). It is driven by the view's events: BeginDrag at the press,
// DragTo for every pointer position (the release's included), then EndDrag,
// or CancelDrag (Esc, the right button), which restores the two points; the
// caller sets the points again either way (WasCancelled tells the two
// apart). Its feedback, the dotted line where the points now are, is
// painted on the view's overlay by DrawFeedback.

#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/Geometry.h"

#include <optional>

class CLineTracker {
public:
    // What a point hits.
    enum HitCode : int { hitNothing = -1, hitStart = 0, hitEnd = 1, hitMiddle = 2, hitSegment = 3 };

    CLineTracker() = default;
    CLineTracker(CPoint p1, CPoint p2) : m_pt1(p1), m_pt2(p2) { }
    virtual ~CLineTracker() = default;
    CLineTracker(const CLineTracker&) = default;
    CLineTracker& operator=(const CLineTracker&) = default;

    void SetPoints(int x1, int y1, int x2, int y2)
    {
        m_pt1 = { x1, y1 };
        m_pt2 = { x2, y2 };
    }
    CPoint GetPoint1() const { return m_pt1; }
    CPoint GetPoint2() const { return m_pt2; }
    CPoint GetMidPoint() const;
    bool IsTracking() const { return m_bTracking; }
    // What the last drag began on (an end, the midpoint or the segment).
    int GetDragHandle() const { return m_nHandle; }
    // Whether the last drag was cancelled (Esc or the right button).
    bool WasCancelled() const { return m_bCancelled; }

    // The square of handle hitStart, hitEnd or hitMiddle, kHandlePixels
    // screen pixels wide, centred on the point's unit (at 100%: from 3
    // before the point to 3 after it, both included).
    CRect GetHandleRect(int handle) const;
    // An end within its handle or the reach around it, the midpoint, the
    // segment, or nothing.
    int HitTest(int x, int y) const;
    // How far around a line's bounds a point can hit it (its end handles
    // reach there), in drawing units at the handles' scale.
    static int GetHitMargin();

    // Handles, then a dotted line between the points, leaving dc's state as
    // it was.
    void Draw(CDC* dc) const;

    // On the line: the cross over an end, the move cursor over the
    // midpoint or the segment; none elsewhere.
    virtual std::optional<CursorShape> GetCursor(int x, int y) const;
    // Starts a drag from the press point (x, y), in drawing units. False
    // when the press is not on the line (no drag starts).
    virtual bool BeginDrag(int x, int y, int snap);
    // The pointer is at (px, py): the dragged end (or the whole line)
    // follows, snapped.
    void DragTo(int px, int py);
    // The drag ends with the points it reached.
    void EndDrag();
    // The drag ends with the points it began with.
    void CancelDrag();

    // The squares of the two end handles, while no drag runs.
    virtual void DrawHandles(CDC* dc) const;
    // Moves the handle's end, or for the midpoint and the segment both
    // points by the pointer's step, and snaps.
    virtual void MoveHandleTo(int handle, int px, int py);

    // The drag's feedback in the feedback pen, and the area it covers.
    virtual void DrawFeedback(CDC* dc) const;
    virtual CRect GetFeedbackBounds() const;

protected:
    // Starts the drag of handle from (x, y).
    void StartDrag(int handle, int x, int y);
    // Hooks of the drag, empty here: at its start, before each pointer
    // position (drawing units, not snapped) is applied, and at its end.
    virtual void OnBeginTrack();
    virtual void OnTrackTo(CPoint p);
    virtual void OnEndTrack(bool cancelled);

    CPoint m_pt1;
    CPoint m_pt2;
    bool m_bTracking { false };
    bool m_bCancelled { false };
    int m_nHandle { hitNothing };
    CPoint m_ptSaved1;
    CPoint m_ptSaved2;
    CPoint m_ptLast;
    int m_nSnap { 0 };
    CursorShape m_hCursor { CursorShape::cross };
};
