#include "editing/CreationTools.h"

#include "editing/DrawingTools.h"
#include "shapes/SvgShapePolygon.h"

namespace {

// Every creation tool starts the same way; a press during a point entry
// adds nothing (the release does).
void StartUnlessCreating(CDrawingTools& tools, const CToolEvent& event)
{
    if (!tools.IsCreating())
        tools.BeginCreation(event.point);
}

} // namespace

void CDragTool::OnPress(CDrawingTools& tools, const CToolEvent& event)
{
    StartUnlessCreating(tools, event);
}

void CDragTool::OnRelease(CDrawingTools& tools, const CToolEvent& event)
{
    tools.DragOutlineTo(event);
    tools.FinishCreation();
}

void CPolygonTool::OnPress(CDrawingTools& tools, const CToolEvent& event)
{
    StartUnlessCreating(tools, event);
}

void CPolygonTool::OnRelease(CDrawingTools& tools, const CToolEvent& event)
{
    tools.DragOutlineTo(event);
    // The raw pointer position, snapped; the entry goes on.
    tools.AddOutlinePoint(event.point);
}

bool CPolygonTool::OnRightPress(CDrawingTools& tools, const CToolEvent& event)
{
    if (!tools.IsCreating())
        return false;
    tools.AddOutlinePoint(event.point);
    tools.FinishCreation();
    return true;
}

void CBezierTool::OnPress(CDrawingTools& tools, const CToolEvent& event)
{
    StartUnlessCreating(tools, event);
}

void CBezierTool::OnRelease(CDrawingTools& tools, const CToolEvent& event)
{
    tools.DragOutlineTo(event);
    tools.AddOutlinePoint(event.point);
    // At least (not exactly) four: an entry begun with the Polygon tool may
    // hold more points already.
    if (tools.GetDragOutline().GetPoints().size() >= kBezierVertexCount)
        tools.FinishCreation();
}
