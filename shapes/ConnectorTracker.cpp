/*
 * Drags one end of a connector and puts it on a connection point of the element it is aimed at.
 * During a drag the base class calls OnTrackTo, which looks up the target and its points, and then
 * MoveHandleTo, which places the end using them, so that order matters. m_pTarget is set only
 * along with a non-empty point list. Target and point index outlive the drag for the caller to
 * read, until OnBeginTrack clears them for the next one.
 */
#include "shapes/ConnectorTracker.h"

#include "model/Snap.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr COLORREF kHandleColour = RGB(192, 0, 0);
// The ring round the point an end takes.
constexpr int kRingRadius = 4;

CRect Union(const CRect& a, const CRect& b)
{
    // An empty rectangle is left out altogether; otherwise its coordinates would stretch the
    // result.
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom) };
}

} // namespace

CSvgElement* FindConnectionTarget(const CSvgDocument& drawing, CPoint p, const CSvgElement* skipped)
{
    // An element directly under p wins, even when one above it has a connection point within
    // reach.
    if (CSvgElement* under = drawing.ElementAt(p.x, p.y, skipped))
        return under;
    const int reach = kConnectionPointReach;
    for (int i = drawing.GetCount() - 1; i >= 0; --i) {
        CSvgElement* element = drawing.GetAt(i);
        if (element == skipped)
            continue;
        // Only an element whose box comes that near has a point that near.
        const CRect box = element->GetRect().Normalized();
        // A cheap test that spares most elements the collecting of points. It is done in 64 bits,
        // so a box near the integer limits cannot overflow.
        if (p.x < std::int64_t { box.left } - reach || p.x > std::int64_t { box.right } + reach
            || p.y < std::int64_t { box.top } - reach || p.y > std::int64_t { box.bottom } + reach)
            continue;
        const CPointList points = CollectConnectionPoints(*element);
        // The reach is a square, not a circle: an offset of (3, 3) is accepted, (4, 0) is not.
        for (const CPoint& point : points.Points())
            if (std::abs(std::int64_t { point.x } - p.x) <= reach && std::abs(std::int64_t { point.y } - p.y) <= reach)
                return element;
    }
    return nullptr;
}

void DrawConnectionTarget(CDC* dc, CSvgElement& target, const CPointList& points, int chosen)
{
    dc->SaveDC();
    dc->SelectPen(LOGPEN { PS_SOLID, 1, kFeedbackAccent });
    dc->SelectBrush(kNullBrush);
    points.DrawCrosses(dc);
    if (CSvgShape* shape = target.GetShape()) {
        const CPoint a = target.GetPoint1(), b = target.GetPoint2();
        shape->DrawOutline(dc, a.x, a.y, b.x, b.y);
    }
    if (points.IsValidIndex(chosen)) {
        const CPoint p = points.GetAt(chosen);
        dc->SelectPen(LOGPEN { PS_SOLID, 2, kFeedbackAccent });
        dc->SelectBrush(kNullBrush);
        // The extra 1 makes up for the excluded right and bottom bounds: round x = 10 the ring
        // spans 6 to 14.
        dc->Ellipse(p.x - kRingRadius, p.y - kRingRadius, p.x + kRingRadius + 1, p.y + kRingRadius + 1);
    }
    dc->RestoreDC(-1);
}

CRect ConnectionTargetBounds(const CSvgElement& target, const CPointList& points)
{
    CRect bounds = target.GetPaintBounds();
    // Leaves room for the ring with its wider pen, and so for the smaller crosses too. It must
    // grow with whatever DrawConnectionTarget draws round a point, or traces could be left behind
    // on a repaint.
    const int reach = kRingRadius + 3;
    for (const CPoint& p : points.Points())
        bounds = Union(bounds, CRect(p.x - reach, p.y - reach, p.x + reach + 1, p.y + reach + 1));
    return bounds;
}

std::optional<CursorShape> CConnectorTracker::GetCursor(int x, int y) const
{
    const int code = HitTest(x, y);
    if (code != hitStart && code != hitEnd)
        return std::nullopt;
    return CursorShape::connector;
}

bool CConnectorTracker::BeginDrag(int x, int y, int snap)
{
    const int code = HitTest(x, y);
    // HitTest also reports the middle and the segment; both are refused, so the connector can't be
    // moved as a whole.
    if (code != hitStart && code != hitEnd)
        return false;
    // Set before StartDrag and kept after the drag, so the caller can still ask which end was
    // moved.
    m_nEnd = code;
    m_nSnap = snap;
    StartDrag(code, x, y);
    return true;
}

void CConnectorTracker::DrawHandles(CDC* dc) const
{
    if (m_bTracking)
        return;
    const LOGPEN oldPen = dc->SelectPen(LOGPEN { PS_SOLID, 2, kHandleColour });
    const LOGBRUSH oldBrush = dc->SelectBrush(LOGBRUSH { false, RGB(255, 255, 255) });
    for (const CPoint p : { GetPoint1(), GetPoint2() })
        dc->DrawHandle(p.x + 0.5, p.y + 0.5, HandlePlace::centred, HandlePlace::centred, true);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
}

void CConnectorTracker::OnBeginTrack()
{
    // Without this, a press released before any movement would still report the target of the
    // previous drag.
    m_pTarget = nullptr;
    m_targetPoints.RemoveAll();
    m_nPointIndex = -1;
}

CSvgElement* CConnectorTracker::FindTarget(CPoint p) const
{
    if (!m_pDrawing)
        return nullptr;
    const CSvgSelection* selection = m_pDrawing->GetSelection();
    // The element given as self comes first, then the first selected one; with neither, nothing is
    // skipped.
    const CSvgElement* skipped = m_pSelf ? m_pSelf : selection ? selection->GetFirst() : nullptr;
    return FindConnectionTarget(*m_pDrawing, p, skipped);
}

void CConnectorTracker::OnTrackTo(CPoint p)
{
    CSvgElement* target = FindTarget(p);
    // While the pointer stays on one target its points are not collected again, so they are taken
    // to stay put during the drag.
    if (target == m_pTarget)
        return;
    m_pTarget = nullptr;
    m_targetPoints.RemoveAll();
    if (!target)
        return;
    m_targetPoints = CollectConnectionPoints(*target);
    // An element offering no points cannot take an end.
    if (m_targetPoints.IsEmpty())
        return;
    m_pTarget = target;
}

void CConnectorTracker::MoveHandleTo(int, int px, int py)
{
    // The pointer is snapped to the grid before the nearest point is sought, so the aim is
    // measured from the snapped position. A connection point then replaces it as it is, even off
    // the grid. Unlike the base version, this one leaves the other end untouched.
    CPoint p = SnapToGrid({ px, py }, m_nSnap);
    m_nPointIndex = -1;
    if (m_pTarget && !m_targetPoints.IsEmpty()) {
        m_nPointIndex = m_targetPoints.NearestForEnd(p.x, p.y);
        p = m_targetPoints.GetAt(m_nPointIndex);
    }
    if (m_nEnd == hitStart)
        m_pt1 = p;
    else
        m_pt2 = p;
}

void CConnectorTracker::DrawFeedback(CDC* dc) const
{
    CLineTracker::DrawFeedback(dc);
    // IsHighlightShown has made sure of a non-null target. GetFeedbackBounds tests the same
    // condition, so the area it reports matches what is drawn here.
    if (IsHighlightShown())
        DrawConnectionTarget(dc, *m_pTarget, m_targetPoints, m_nPointIndex);
}

CRect CConnectorTracker::GetFeedbackBounds() const
{
    CRect bounds = CLineTracker::GetFeedbackBounds();
    if (IsHighlightShown())
        bounds = Union(bounds, ConnectionTargetBounds(*m_pTarget, m_targetPoints));
    return bounds;
}
