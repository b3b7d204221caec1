// The element operations that belong to the trackers: creation from a drag,
// and the rectangle tracker on the element's corners for its cursor, the
// area of its handles and the handles themselves.
#include "editing/DragOutline.h"
#include "editing/ShapeTracker.h"
#include "model/SvgElement.h"

void CSvgElement::SetFromDrag(const CDragOutline& drag)
{
    SetPoints(drag.m_ptStart.x, drag.m_ptStart.y, drag.m_ptEnd.x, drag.m_ptEnd.y);
}

bool CSvgElement::SetTrackerCursor(CWnd* wnd, int hitCode)
{
    return CShapeTracker(GetRect(), CShapeTracker::styleHandles).SetCursor(wnd, hitCode);
}

CRect CSvgElement::GetTrackerRect() const
{
    return CShapeTracker(GetRect(), CShapeTracker::styleHandles).GetTrueRect();
}

void CSvgElement::DrawTracker(CDC* dc)
{
    CShapeTracker(GetRect(), CShapeTracker::styleHandles).Draw(dc);
}
