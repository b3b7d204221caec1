// The element operations that belong to the trackers: creation from a drag,
// the handles' area, cursor and drawing.
#include "editing/DragOutline.h"
#include "model/SvgElement.h"

namespace {
constexpr int kHandleSize = 6;
}

void CSvgElement::SetFromDrag(const CDragOutline& drag)
{
    SetPoints(drag.m_ptStart.x, drag.m_ptStart.y, drag.m_ptEnd.x, drag.m_ptEnd.y);
}

bool CSvgElement::SetTrackerCursor(CWnd*, int)
{
    return false;
}

CRect CSvgElement::GetTrackerRect() const
{
    CRect r = GetRect().Normalized();
    r.InflateRect(kHandleSize, kHandleSize);
    return r;
}

void CSvgElement::DrawTracker(CDC*) { }
