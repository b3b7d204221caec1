/*
 * Keeps the state of one creation drag and paints it as a dotted figure. Begin resets the record,
 * DragTo moves the current end, and AddPoint extends the entered points without touching that end.
 * Drawing and bounds both work from the start, the end and the entered points, so a change to what
 * is drawn may need a matching change to the bounds.
 */
#include "editing/DragOutline.h"

#include "model/Snap.h"
#include "model/SvgElement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Offsets are taken in 64 bits: a pointer far outside cannot overflow.
std::int32_t Minus(std::int32_t a, std::int64_t m)
{
    return ClampToInt32(static_cast<double>(std::int64_t { a } - m));
}

} // namespace

void CDragOutline::Begin(int x, int y, int snap, int kind)
{
    m_points.clear();
    // Set before the first SnapPoint call, which reads it.
    m_nSnap = snap;
    m_nKind = kind;
    m_ptStart = SnapPoint(x, y);
    m_points.push_back(m_ptStart);
    m_ptEnd = SnapPoint(x, y);
}

void CDragOutline::DragTo(int x, int y, bool constrain)
{
    // The constraint works on the raw pointer position and snapping follows, so the end lies on
    // the grid in both cases.
    if (constrain) {
        const CPoint c = ConstrainSquare(x, y);
        x = c.x;
        y = c.y;
    }
    m_ptEnd = SnapPoint(x, y);
}

void CDragOutline::AddPoint(int x, int y)
{
    m_points.push_back(SnapPoint(x, y));
}

CPoint CDragOutline::SnapPoint(int x, int y) const
{
    return SnapToGrid({ x, y }, m_nSnap);
}

CPoint CDragOutline::ConstrainSquare(int x, int y) const
{
    const std::int64_t dx = std::int64_t { m_ptStart.x } - x;
    const std::int64_t dy = std::int64_t { m_ptStart.y } - y;
    // The shorter distance keeps its sign and moves both axes. From (10, 10), the pointer at (40,
    // 25) gives dx -30, dy -15 and the result (25, 25); at (40, 5) dy is 5 and the result is (5,
    // 5), up and left of the anchor.
    const std::int64_t m = std::llabs(dx) > std::llabs(dy) ? dy : dx;
    return { Minus(m_ptStart.x, m), Minus(m_ptStart.y, m) };
}

void CDragOutline::BezierPoints(CPoint (&out)[4]) const
{
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = i < m_points.size() ? m_points[i] : m_ptEnd;
}

CRect CDragOutline::GetOutlineBounds() const
{
    // Every figure lies inside the box of the points it is drawn through
    // (a curve inside that of its control points); a pixel more for the
    // last one, and a little for the halo around the line.
    CPoint low = m_ptEnd, high = m_ptEnd;
    auto take = [&](CPoint p) {
        low = { std::min(low.x, p.x), std::min(low.y, p.y) };
        high = { std::max(high.x, p.x), std::max(high.y, p.y) };
    };
    take(m_ptStart);
    for (const CPoint& p : m_points)
        take(p);
    auto at = [](std::int32_t v, int d) { return ClampToInt32(static_cast<double>(v) + d); };
    // Points spanning 10 to 50 give edges 7 and 54.
    return { at(low.x, -3), at(low.y, -3), at(high.x, 4), at(high.y, 4) };
}

void CDragOutline::DrawOutline(CDC* dc) const
{
    const LOGPEN oldPen = dc->SelectPen(LOGPEN { PS_DOT, 0, kFeedbackColour });
    const LOGBRUSH oldBrush = dc->SelectBrush(kNullBrush);

    switch (m_nKind) {
    case kindLine:
    case kindConnector:
        dc->MoveTo(m_ptStart.x, m_ptStart.y);
        dc->LineTo(m_ptEnd.x, m_ptEnd.y);
        break;
    case kindEllipse:
        dc->Ellipse(m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y);
        break;
    case kindPolygon: {
        std::vector<CPoint> ring = m_points;
        ring.push_back(m_ptEnd);
        // Repeating the first point closes the ring, since Polyline does not; front() must not be
        // called on an empty list.
        ring.push_back(m_points.empty() ? m_ptEnd : m_points.front());
        dc->Polyline(ring.data(), static_cast<int>(ring.size()));
        break;
    }
    case kindArc: {
        CPoint bezier[4];
        BezierPoints(bezier);
        dc->PolyBezier(bezier, 4);
        break;
    }
    case kindChord: {
        CPoint bezier[4];
        BezierPoints(bezier);
        dc->BeginPath();
        // PolyBezierTo starts at the current position, so the first point is set here and only the
        // other three are passed. CloseFigure then adds the straight edge back to it.
        dc->MoveTo(bezier[0].x, bezier[0].y);
        dc->PolyBezierTo(bezier + 1, 3);
        dc->CloseFigure();
        dc->EndPath();
        dc->StrokePath();
        break;
    }
    default:
        dc->Rectangle(m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y);
        break;
    }

    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
}
