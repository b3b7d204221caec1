#pragma once
// The creation-drag record of the drawing view: where a new element's drag
// started, where the pointer is now, and the points entered so far (the
// anchor first). Its outline of the element being created (or of the
// rubber band) is the feedback the view paints on its overlay.

#include "platform/DC.h"
#include "platform/Geometry.h"

#include <vector>

struct CDragOutline {
    virtual ~CDragOutline() = default;

    // Starts a record at the snapped (x, y) for an element of kind (the
    // tool's code); snap 0 is off.
    void Begin(int x, int y, int snap, int kind);
    // Moves the current point to the snapped pointer position, on the square
    // diagonal through the anchor when constrain is set.
    void DragTo(int x, int y, bool constrain);
    // Appends the snapped pointer position (never the constrained one).
    void AddPoint(int x, int y);

    // The outline for the current state, a dotted line in the feedback
    // pen, and the area it covers.
    void DrawOutline(CDC* dc) const;
    CRect GetOutlineBounds() const;
    // The grid rule: each coordinate to the nearest multiple of the snap.
    CPoint SnapPoint(int x, int y) const;
    // (x, y) moved onto the diagonal from upper left to lower right through
    // the anchor, at the smaller of its two distances from it.
    CPoint ConstrainSquare(int x, int y) const;

    const std::vector<CPoint>& GetPoints() const { return m_points; }
    CPoint GetStart() const { return m_ptStart; }
    CPoint GetEnd() const { return m_ptEnd; }
    int GetKind() const { return m_nKind; }

    int m_nKind { 0 };
    CPoint m_ptStart;
    CPoint m_ptEnd;
    int m_nSnap { 0 };
    std::vector<CPoint> m_points;

private:
    // The four points of the Bezier outline: the entered ones (the first
    // four), the missing ones filled with the current point.
    void BezierPoints(CPoint (&out)[4]) const;
};
