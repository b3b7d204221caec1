#pragma once
// The tracker of a straight line: two end handles and a midpoint handle
// (hittable, not drawn). Built on the stack from a line's two points
// whenever its handles are drawn, a point is tested or a drag runs.
//
// A drag moves one end (its handle) or the whole line (the midpoint or the
// segment). It is modal like the rectangle tracker's; its feedback, the
// dotted line, is drawn inverting the surface, so drawing it again removes
// it. A cancelled drag restores the two points and still reports true: the
// caller sets the points again (WasCancelled tells it apart).

#include "platform/DC.h"
#include "platform/Geometry.h"
#include "platform/Window.h"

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
    // Whether the last drag was cancelled (Esc or the right button).
    bool WasCancelled() const { return m_bCancelled; }

    // The 7 x 7 square of handle hitStart, hitEnd or hitMiddle: from 3
    // before the point to 3 after it, both included.
    CRect GetHandleRect(int handle) const;
    int HitTest(int x, int y) const;

    // Handles, then a dotted line between the points, leaving dc's state as
    // it was.
    void Draw(CDC* dc);

    // When the pointer (wnd's cursor position) is on the line in the client
    // area: the cross over an end, the move cursor over the midpoint or the
    // segment; true when a cursor was set.
    virtual bool SetCursor(CWnd* wnd, int hitTest);
    // Runs a drag from the press point (x, y), in logical units. False when
    // the press is not on the line or another window holds the capture;
    // otherwise true, also after a cancel (with the points restored).
    virtual bool Track(CWnd* wnd, int x, int y, int snap);

    // The squares of the two end handles, while no drag runs.
    virtual void DrawHandles(CDC* dc);
    // Moves the handle's end, or for the midpoint and the segment both
    // points by the pointer's step, snaps, and redraws the feedback.
    virtual void MoveHandleTo(CDC* dc, int handle, int px, int py);
    // The modal loop dragging handle from (x, y).
    virtual bool TrackLoop(int handle, CWnd* wnd, int x, int y);

protected:
    // Hooks of the drag loop, empty here: at its start (the surface may be
    // null), before each pointer position (logical, not snapped) is applied,
    // and at its end.
    virtual void OnBeginTrack(CDC* dc);
    virtual void OnTrackTo(CDC* dc, CPoint p);
    virtual void OnEndTrack(CDC* dc, bool cancelled);

    // The feedback line: drawn when hidden, removed when shown.
    void ShowFeedback(CDC* dc);
    void HideFeedback(CDC* dc);

    CPoint m_pt1;
    CPoint m_pt2;
    bool m_bTracking { false };
    bool m_bCancelled { false };
    bool m_bFeedbackShown { false };
    CPoint m_ptLast;
    int m_nSnap { 0 };
    CursorShape m_hCursor { CursorShape::cross };
};
