#include "shapes/LineTracker.h"

#include "model/Snap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMiddleReach = 3; // the midpoint's handle (not drawn): 3 pixels either side
constexpr int kSpanMargin = 4;  // the tested area around the segment's bounds, at the least
constexpr double kNearLine = 3; // how close to the segment counts as on it, in pixels

// Comparisons are done in 64 bits, so points far out cannot overflow.
bool InSpan(std::int64_t v, std::int64_t low, std::int64_t high)
{
    return v >= low && v < high;
}

std::int32_t Add(std::int32_t v, std::int64_t d)
{
    return ClampToInt32(static_cast<double>(std::int64_t { v } + d));
}

// How far from the middle of its point's unit an end handle is hit: half
// its square and the reach around it, in drawing units.
double EndReach()
{
    return (kHandlePixels / 2.0 + kHandleReachPixels) * HandleUnitsPerPixel();
}

// Whether the unit at (x, y) meets the end handle of the point p.
bool OnEndHandle(int x, int y, CPoint p)
{
    const double reach = EndReach();
    auto meets = [reach](int v, std::int32_t at) {
        const double centre = at + 0.5;
        return v + 1 > centre - reach && v < centre + reach;
    };
    return meets(x, p.x) && meets(y, p.y);
}

bool OnMiddleHandle(int x, int y, CPoint p)
{
    const double reach = kMiddleReach * HandleUnitsPerPixel();
    return static_cast<double>(std::llabs(std::int64_t { x } - p.x)) <= reach
        && static_cast<double>(std::llabs(std::int64_t { y } - p.y)) <= reach;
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
    return CHandleSquare::At(p.x + 0.5, p.y + 0.5, HandlePlace::centred, HandlePlace::centred,
                             kHandlePixels * HandleUnitsPerPixel())
        .Bounds();
}

int CLineTracker::GetHitMargin()
{
    return std::max(kSpanMargin, static_cast<int>(std::ceil(EndReach())) + 1);
}

int CLineTracker::HitTest(int x, int y) const
{
    const std::int64_t left = std::min(m_pt1.x, m_pt2.x), right = std::max(m_pt1.x, m_pt2.x);
    const std::int64_t top = std::min(m_pt1.y, m_pt2.y), bottom = std::max(m_pt1.y, m_pt2.y);
    const std::int64_t margin = GetHitMargin();
    if (!InSpan(x, left - margin, right + margin) || !InSpan(y, top - margin, bottom + margin))
        return hitNothing;

    // Where the handles' reaches overlap, the nearer end (the start when
    // both are as near).
    const bool start = OnEndHandle(x, y, m_pt1), end = OnEndHandle(x, y, m_pt2);
    if (start && end) {
        auto distance = [x, y](CPoint p) {
            const double dx = double(x) - p.x, dy = double(y) - p.y;
            return dx * dx + dy * dy;
        };
        return distance(m_pt2) < distance(m_pt1) ? hitEnd : hitStart;
    }
    if (start)
        return hitStart;
    if (end)
        return hitEnd;
    if (OnMiddleHandle(x, y, GetMidPoint()))
        return hitMiddle;

    // At least the line's own units, however far the view is zoomed in.
    const double near = std::max(1.0, kNearLine * HandleUnitsPerPixel());
    const double x1 = m_pt1.x, y1 = m_pt1.y, x2 = m_pt2.x, y2 = m_pt2.y;
    if (m_pt1.x == m_pt2.x && std::fabs(x - x1) < near)
        return hitSegment;
    if (m_pt1.y == m_pt2.y && std::fabs(y - y1) < near)
        return hitSegment;
    // A vertical segment has no slope; beside it nothing is hit.
    if (m_pt1.x == m_pt2.x)
        return hitNothing;
    const double slope = (y2 - y1) / (x2 - x1);
    return std::fabs(y1 + std::trunc(slope * (x - x1)) - y) < near ? hitSegment : hitNothing;
}

void CLineTracker::Draw(CDC* dc) const
{
    dc->SaveDC();
    DrawHandles(dc);
    dc->SelectPen(LOGPEN { PS_DOT, 0, 0 });
    dc->MoveTo(m_pt1.x, m_pt1.y);
    dc->LineTo(m_pt2.x, m_pt2.y);
    dc->RestoreDC(-1);
}

void CLineTracker::DrawHandles(CDC* dc) const
{
    if (m_bTracking)
        return;
    for (const CPoint p : { m_pt1, m_pt2 })
        dc->DrawHandle(p.x + 0.5, p.y + 0.5, HandlePlace::centred, HandlePlace::centred, false);
}

std::optional<CursorShape> CLineTracker::GetCursor(int x, int y) const
{
    switch (HitTest(x, y)) {
    case hitStart:
    case hitEnd: return m_hCursor;
    case hitMiddle:
    case hitSegment: return CursorShape::sizeAll;
    default: return std::nullopt;
    }
}

bool CLineTracker::BeginDrag(int x, int y, int snap)
{
    const int handle = HitTest(x, y);
    if (handle == hitNothing)
        return false;
    m_nSnap = snap;
    StartDrag(handle, x, y);
    return true;
}

void CLineTracker::StartDrag(int handle, int x, int y)
{
    m_nHandle = handle;
    m_ptSaved1 = m_pt1;
    m_ptSaved2 = m_pt2;
    m_bTracking = true;
    m_bCancelled = false;
    m_ptLast = { x, y };
    OnBeginTrack();
}

void CLineTracker::DragTo(int px, int py)
{
    if (!m_bTracking)
        return;
    OnTrackTo({ px, py });
    MoveHandleTo(m_nHandle, px, py);
    m_ptLast = SnapToGrid({ px, py }, m_nSnap);
}

void CLineTracker::EndDrag()
{
    if (!m_bTracking)
        return;
    OnEndTrack(m_bCancelled);
    m_bTracking = false;
}

void CLineTracker::CancelDrag()
{
    if (!m_bTracking)
        return;
    m_pt1 = m_ptSaved1;
    m_pt2 = m_ptSaved2;
    m_bCancelled = true;
    EndDrag();
}

void CLineTracker::OnBeginTrack() { }
void CLineTracker::OnTrackTo(CPoint) { }
void CLineTracker::OnEndTrack(bool) { }

void CLineTracker::DrawFeedback(CDC* dc) const
{
    // The dotted line between the points, without handles.
    dc->SaveDC();
    dc->SelectPen(LOGPEN { PS_DOT, 0, kFeedbackColour });
    dc->MoveTo(m_pt1.x, m_pt1.y);
    dc->LineTo(m_pt2.x, m_pt2.y);
    dc->RestoreDC(-1);
}

CRect CLineTracker::GetFeedbackBounds() const
{
    const CRect r = CRect(m_pt1, m_pt2).Normalized();
    return { Add(r.left, -2), Add(r.top, -2), Add(r.right, 3), Add(r.bottom, 3) };
}

void CLineTracker::MoveHandleTo(int handle, int px, int py)
{
    switch (handle) {
    case hitStart: m_pt1 = { px, py }; break;
    case hitEnd: m_pt2 = { px, py }; break;
    case hitMiddle:
    case hitSegment: {
        const std::int64_t dx = std::int64_t { px } - m_ptLast.x, dy = std::int64_t { py } - m_ptLast.y;
        m_pt1 = { Add(m_pt1.x, dx), Add(m_pt1.y, dy) };
        m_pt2 = { Add(m_pt2.x, dx), Add(m_pt2.y, dy) };
        break;
    }
    default: break;
    }
    m_pt1 = SnapToGrid(m_pt1, m_nSnap);
    m_pt2 = SnapToGrid(m_pt2, m_nSnap);
}
