#include "shapes/ConnectorTracker.h"

#include "model/Snap.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"

#include <algorithm>

namespace {

constexpr COLORREF kHandleColour = RGB(192, 0, 0);

CRect Union(const CRect& a, const CRect& b)
{
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom) };
}

} // namespace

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
    if (code != hitStart && code != hitEnd)
        return false;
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
    m_pTarget = nullptr;
    m_targetPoints.RemoveAll();
    m_nPointIndex = -1;
}

CSvgElement* CConnectorTracker::FindTarget(CPoint p) const
{
    if (!m_pDrawing)
        return nullptr;
    const CSvgSelection* selection = m_pDrawing->GetSelection();
    const CSvgElement* skipped = m_pSelf ? m_pSelf : selection ? selection->GetFirst() : nullptr;
    return m_pDrawing->ElementAt(p.x, p.y, skipped);
}

void CConnectorTracker::OnTrackTo(CPoint p)
{
    CSvgElement* target = FindTarget(p);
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
    CPoint p = SnapToGrid({ px, py }, m_nSnap);
    m_nPointIndex = -1;
    if (m_pTarget && !m_targetPoints.IsEmpty()) {
        m_nPointIndex = m_targetPoints.Nearest(p.x, p.y);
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
    if (!IsHighlightShown())
        return;
    dc->SaveDC();
    dc->SelectPen(LOGPEN { PS_SOLID, 1, kFeedbackAccent });
    dc->SelectBrush(kNullBrush);
    m_targetPoints.DrawCrosses(dc);
    if (CSvgShape* shape = m_pTarget->GetShape()) {
        const CPoint a = m_pTarget->GetPoint1(), b = m_pTarget->GetPoint2();
        shape->DrawOutline(dc, a.x, a.y, b.x, b.y);
    }
    dc->RestoreDC(-1);
}

CRect CConnectorTracker::GetFeedbackBounds() const
{
    CRect bounds = CLineTracker::GetFeedbackBounds();
    if (IsHighlightShown()) {
        bounds = Union(bounds, m_pTarget->GetPaintBounds());
        for (const CPoint& p : m_targetPoints.Points())
            bounds = Union(bounds, CRect(p.x - 3, p.y - 3, p.x + 4, p.y + 4));
    }
    return bounds;
}
