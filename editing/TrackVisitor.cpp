#include "editing/TrackVisitor.h"

#include "shapes/ConnectorTracker.h"
#include "shapes/LineTracker.h"
#include "model/ShapeTracker.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"

bool CTrackVisitor::VisitElement(CSvgElement* element)
{
    const CRect old = element->GetRect();
    CShapeTracker tracker(old, CShapeTracker::styleHandles);
    if (!tracker.Track(element, m_pWnd, m_x, m_y, m_nSnap))
        return false;
    const CRect r = tracker.GetRect();
    element->SetRectAndRedraw(m_pWnd, old.Normalized(), r);
    return true;
}

void CTrackVisitor::RepaintLine(CSvgLine* line, const CRect& oldTrackerRect) const
{
    if (!m_pWnd)
        return;
    CRect before = oldTrackerRect;
    m_pWnd->LPtoDP(before);
    m_pWnd->InvalidateRect(before, true);
    CRect after = line->GetTrackerRect();
    m_pWnd->LPtoDP(after);
    m_pWnd->InvalidateRect(after, true);
    line->RedrawArea(m_pWnd);
}

bool CTrackVisitor::VisitLine(CSvgLine* line)
{
    const CPoint p1 = line->GetPoint1(), p2 = line->GetPoint2();
    CLineTracker tracker(p1, p2);
    const CRect oldTracker = line->GetTrackerRect();
    if (!tracker.Track(m_pWnd, m_x, m_y, m_nSnap))
        return false;
    const CPoint n1 = tracker.GetPoint1(), n2 = tracker.GetPoint2();
    line->SetPoints(n1.x, n1.y, n2.x, n2.y);
    RepaintLine(line, oldTracker);
    // A cancelled drag, or one that ended where it began, changed nothing.
    return n1 != p1 || n2 != p2;
}

bool CTrackVisitor::VisitConnector(CSvgConnector* connector)
{
    const CPoint p1 = connector->GetPoint1(), p2 = connector->GetPoint2();
    CConnectorTracker tracker(m_pDrawing, connector);
    tracker.SetPoints(p1.x, p1.y, p2.x, p2.y);
    const CRect oldTracker = connector->GetTrackerRect();
    if (!tracker.Track(m_pWnd, m_x, m_y, m_nSnap))
        return false;
    const CPoint n1 = tracker.GetPoint1(), n2 = tracker.GetPoint2();
    connector->SetPoints(n1.x, n1.y, n2.x, n2.y);
    bool changed = n1 != p1 || n2 != p2;
    if (!tracker.WasCancelled()) {
        CSvgElement* target = tracker.GetTarget();
        const int index = target ? tracker.GetPointIndex() : -1;
        if (tracker.GetDraggedEnd() == CLineTracker::hitStart) {
            changed = changed || connector->GetStart() != target || connector->GetStartIndex() != index;
            connector->SetStart(target, index);
        } else {
            changed = changed || connector->GetEnd() != target || connector->GetEndIndex() != index;
            connector->SetEnd(target, index);
        }
    }
    RepaintLine(connector, oldTracker);
    return changed;
}
