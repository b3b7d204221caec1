#pragma once
// The tracker of a straight line: two end handles and a midpoint handle
// (hittable, not drawn). Built on the stack from a line's two points
// whenever its handles are drawn or a point is tested.

#include "platform/DC.h"
#include "platform/Geometry.h"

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

    // The 7 x 7 square of handle hitStart, hitEnd or hitMiddle: from 3
    // before the point to 3 after it, both included.
    CRect GetHandleRect(int handle) const;
    int HitTest(int x, int y) const;

    // Handles, then a dotted line between the points, leaving dc's state as
    // it was.
    void Draw(CDC* dc);
    // The squares of the two end handles, while no drag runs.
    virtual void DrawHandles(CDC* dc);

protected:
    CPoint m_pt1;
    CPoint m_pt2;
    bool m_bTracking { false };
};
