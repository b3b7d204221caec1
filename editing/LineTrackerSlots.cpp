// The line and connector operations that need their trackers.
#include "editing/ConnectorTracker.h"
#include "editing/LineTracker.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"

// Both tests must pass: the point lies in the tracker rectangle, and the tracker gives any code
// but hitNothing, so handles and segment alike count as the line.
bool CSvgLine::HitTest(int x, int y) const
{
    return GetTrackerRect().PtInRect({ x, y }) && CLineTracker(m_pt1, m_pt2).HitTest(x, y) != CLineTracker::hitNothing;
}

bool CSvgLine::SetTrackerCursor(CWnd* wnd, int hitCode)
{
    return CLineTracker(m_pt1, m_pt2).SetCursor(wnd, hitCode);
}

void CSvgLine::DrawTracker(CDC* dc)
{
    // A tracker built here has m_bTracking false, so its end handles are drawn.
    CLineTracker(m_pt1, m_pt2).Draw(dc);
}

bool CSvgConnector::SetTrackerCursor(CWnd* wnd, int hitCode)
{
    return CConnectorTracker(m_pt1, m_pt2).SetCursor(wnd, hitCode);
}

void CSvgConnector::DrawTracker(CDC* dc)
{
    CConnectorTracker(m_pt1, m_pt2).Draw(dc);
}
