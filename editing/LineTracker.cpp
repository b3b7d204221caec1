/*
 * Tests points against a straight line and draws it, working from its two end points. HitTest
 * narrows down in steps: the bounds with a margin, then the handles, then the segment itself. Draw
 * calls the virtual DrawHandles first, so a derived tracker can show other handles with the same
 * dotted line.
 */
#include "editing/LineTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kHandleReach = 3;  // a handle spans 3 units either side of its point
constexpr int kSpanMargin = 4;   // the tested area around the segment's bounds
constexpr double kNearLine = 3;  // how close to the segment counts as on it

// Comparisons are done in 64 bits, so points far out cannot overflow.
bool InSpan(std::int64_t v, std::int64_t low, std::int64_t high)
{
    return v >= low && v < high;
}

bool InHandle(int x, int y, CPoint p)
{
    return std::llabs(std::int64_t { x } - p.x) <= kHandleReach && std::llabs(std::int64_t { y } - p.y) <= kHandleReach;
}

} // namespace

CPoint CLineTracker::GetMidPoint() const
{
    return { static_cast<std::int32_t>((std::int64_t { m_pt1.x } + m_pt2.x) / 2),
             static_cast<std::int32_t>((std::int64_t { m_pt1.y } + m_pt2.y) / 2) };
}

CRect CLineTracker::GetHandleRect(int handle) const
{
    const CPoint p = handle == hitStart ? m_pt1 : handle == hitEnd ? m_pt2 : GetMidPoint();
    auto at = [](std::int32_t v, int d) { return static_cast<std::int32_t>(std::int64_t { v } + d); };
    // Right and bottom are exclusive, hence the extra 1: a point at 10 gives 7 to 14, which covers
    // 7 to 13.
    return { at(p.x, -kHandleReach), at(p.y, -kHandleReach), at(p.x, kHandleReach + 1), at(p.y, kHandleReach + 1) };
}

int CLineTracker::HitTest(int x, int y) const
{
    const std::int64_t left = std::min(m_pt1.x, m_pt2.x), right = std::max(m_pt1.x, m_pt2.x);
    const std::int64_t top = std::min(m_pt1.y, m_pt2.y), bottom = std::max(m_pt1.y, m_pt2.y);
    if (!InSpan(x, left - kSpanMargin, right + kSpanMargin) || !InSpan(y, top - kSpanMargin, bottom + kSpanMargin))
        return hitNothing;

    // On a line so short that its handles overlap, the start wins over the end and the end over
    // the middle.
    if (InHandle(x, y, m_pt1))
        return hitStart;
    if (InHandle(x, y, m_pt2))
        return hitEnd;
    if (InHandle(x, y, GetMidPoint()))
        return hitMiddle;

    const double x1 = m_pt1.x, y1 = m_pt1.y, x2 = m_pt2.x, y2 = m_pt2.y;
    if (m_pt1.x == m_pt2.x && std::fabs(x - x1) < kNearLine)
        return hitSegment;
    if (m_pt1.y == m_pt2.y && std::fabs(y - y1) < kNearLine)
        return hitSegment;
    // A vertical segment has no slope; beside it nothing is hit.
    if (m_pt1.x == m_pt2.x)
        return hitNothing;
    // The distance is measured vertically, not at right angles. From (0, 0) to (100, 50) the line
    // at x 21 is taken at 10, so y 12 hits and y 13, being 3 away, does not.
    const double slope = (y2 - y1) / (x2 - x1);
    return std::fabs(y1 + std::trunc(slope * (x - x1)) - y) < kNearLine ? hitSegment : hitNothing;
}

void CLineTracker::Draw(CDC* dc)
{
    dc->SaveDC();
    DrawHandles(dc);
    // Selected after the handles, so the squares keep the pen dc came with.
    dc->SelectPen(LOGPEN { PS_DOT, 0, 0 });
    dc->MoveTo(m_pt1.x, m_pt1.y);
    dc->LineTo(m_pt2.x, m_pt2.y);
    dc->RestoreDC(-1);
}

void CLineTracker::DrawHandles(CDC* dc)
{
    if (m_bTracking)
        return;
    for (int handle : { hitStart, hitEnd }) {
        const CRect r = GetHandleRect(handle);
        dc->Rectangle(r.left, r.top, r.right, r.bottom);
    }
}
