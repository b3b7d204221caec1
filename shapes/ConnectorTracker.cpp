#include "shapes/ConnectorTracker.h"

#include "model/Snap.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"

namespace {

constexpr COLORREF kHandleColour = RGB(192, 0, 0);
constexpr COLORREF kHighlightColour = RGB(225, 225, 0);

} // namespace

bool CConnectorTracker::SetCursor(CWnd* wnd, int hitTest)
{
    if (!wnd || hitTest != HTCLIENT)
        return false;
    const CPoint p = EventPointToLogical(*wnd, wnd->GetCursorPos());
    const int code = HitTest(p.x, p.y);
    if (code != hitStart && code != hitEnd)
        return false;
    wnd->SetCursor(CursorShape::connector);
    return true;
}

bool CConnectorTracker::Track(CWnd* wnd, int x, int y, int snap)
{
    const int code = HitTest(x, y);
    if (code != hitStart && code != hitEnd)
        return false;
    m_nEnd = code;
    m_nSnap = snap;
    return TrackLoop(code, wnd, x, y);
}

void CConnectorTracker::DrawHandles(CDC* dc)
{
    if (m_bTracking)
        return;
    const LOGPEN oldPen = dc->SelectPen(LOGPEN { PS_SOLID, 2, kHandleColour });
    const LOGBRUSH oldBrush = dc->SelectBrush(LOGBRUSH { false, RGB(255, 255, 255) });
    for (int handle : { hitStart, hitEnd }) {
        const CRect r = GetHandleRect(handle);
        dc->Ellipse(r.left, r.top, r.right + 1, r.bottom + 1);
    }
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
}

bool CConnectorTracker::TrackLoop(int handle, CWnd* wnd, int x, int y)
{
    m_pTarget = nullptr;
    m_targetPoints.RemoveAll();
    m_nPointIndex = -1;
    m_bHighlightShown = false;
    return CLineTracker::TrackLoop(handle, wnd, x, y);
}

CSvgElement* CConnectorTracker::FindTarget(CPoint p) const
{
    if (!m_pDrawing)
        return nullptr;
    const CSvgSelection* selection = m_pDrawing->GetSelection();
    const CSvgElement* skipped = m_pSelf ? m_pSelf : selection ? selection->GetFirst() : nullptr;
    const auto& items = m_pDrawing->GetList().Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it != skipped && (*it)->HitTest(p.x, p.y))
            return *it;
    return nullptr;
}

void CConnectorTracker::OnTrackTo(CDC* dc, CPoint p)
{
    CSvgElement* target = FindTarget(p);
    if (target == m_pTarget)
        return;
    // The previous target's highlight goes first, also when the pointer
    // passes straight from one element onto another.
    HideHighlight(dc);
    m_pTarget = nullptr;
    m_targetPoints.RemoveAll();
    if (!target)
        return;
    m_targetPoints = CollectConnectionPoints(*target);
    // An element offering no points cannot take an end.
    if (m_targetPoints.IsEmpty())
        return;
    m_pTarget = target;
    ShowHighlight(dc);
}

void CConnectorTracker::OnEndTrack(CDC* dc, bool)
{
    // The target stays known for the caller; only its highlight goes.
    HideHighlight(dc);
}

void CConnectorTracker::MoveHandleTo(CDC* dc, int, int px, int py)
{
    HideFeedback(dc);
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
    ShowFeedback(dc);
}

void CConnectorTracker::DrawHighlight(CDC* dc)
{
    dc->SaveDC();
    dc->SetROP2(R2_XORPEN);
    dc->SelectPen(LOGPEN { PS_SOLID, 1, kHighlightColour });
    dc->SelectBrush(kNullBrush);
    m_targetPoints.DrawCrosses(dc);
    if (CSvgShape* shape = m_pTarget->GetShape()) {
        const CPoint a = m_pTarget->GetPoint1(), b = m_pTarget->GetPoint2();
        shape->DrawOutline(dc, a.x, a.y, b.x, b.y);
    }
    dc->RestoreDC(-1);
}

void CConnectorTracker::ShowHighlight(CDC* dc)
{
    if (!dc || !m_pTarget || m_bHighlightShown)
        return;
    DrawHighlight(dc);
    m_bHighlightShown = true;
}

void CConnectorTracker::HideHighlight(CDC* dc)
{
    if (!dc || !m_pTarget || !m_bHighlightShown)
        return;
    DrawHighlight(dc);
    m_bHighlightShown = false;
}
