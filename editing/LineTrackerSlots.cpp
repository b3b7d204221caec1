// The line element's operations that need its tracker.
#include "editing/LineTracker.h"
#include "shapes/SvgLine.h"

bool CSvgLine::HitTest(int x, int y) const
{
    return GetTrackerRect().PtInRect({ x, y }) && CLineTracker(m_pt1, m_pt2).HitTest(x, y) != CLineTracker::hitNothing;
}

void CSvgLine::DrawTracker(CDC* dc)
{
    CLineTracker(m_pt1, m_pt2).Draw(dc);
}
