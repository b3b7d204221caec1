#include "editing/PointerTool.h"

#include "editing/DrawingTools.h"
#include "editing/EditDocument.h"

void CPointerTool::OnPress(CDrawingTools& tools, const CToolEvent& event)
{
    const CPoint p = event.point;
    // With Ctrl a drag always selects by a band, even where every point
    // lies on an element.
    if (!event.control && tools.Document().SelectAt(p.x, p.y)) {
        tools.BeginSelectionDrag(p);
        return;
    }
    if (!tools.IsCreating())
        tools.BeginCreation(p); // the rubber band
}

void CPointerTool::OnRelease(CDrawingTools& tools, const CToolEvent&)
{
    // The band as the last move left it; the release point is not used.
    tools.FinishRubberBand();
}

CursorShape CPointerTool::GetCursor(const CDrawingTools& tools, CPoint p) const
{
    return tools.Document().GetSelectionCursor(p.x, p.y).value_or(CursorShape::arrow);
}
