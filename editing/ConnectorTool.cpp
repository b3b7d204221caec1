#include "editing/ConnectorTool.h"

#include "editing/DrawingTools.h"
#include "editing/EditDocument.h"
#include "model/SvgDocument.h"
#include "shapes/ConnectionPoints.h"
#include "shapes/ConnectorTracker.h"
#include "shapes/SvgConnector.h"

void CConnectorTool::OnPress(CDrawingTools& tools, const CToolEvent& event)
{
    if (tools.IsCreating())
        return;
    const CPoint p = event.point;
    tools.BeginCreation(p);
    CEditDocument& document = tools.Document();
    std::unique_ptr<CSvgElement> element = CreateElement(kindConnector);
    auto* connector = element ? DynamicDowncast<CSvgConnector>(element.get()) : nullptr;
    if (!connector) {
        tools.EndCreation();
        return;
    }
    connector->SetPoints(p.x, p.y, p.x, p.y);
    document.AddElement(std::move(element), "Draw Connector");

    // The pressed end is the second point, on the connection point of what
    // lies under the press (any press inside a shape finds one). A target
    // that offers no points leaves it free.
    CSvgDocument& drawing = *document.GetSvgDocument();
    if (CSvgElement* target = FindConnectionTarget(drawing, p, connector)) {
        const CPointList points = CollectConnectionPoints(*target);
        if (!points.IsEmpty()) {
            const int index = points.NearestForEnd(p.x, p.y);
            const CPoint at = points.GetAt(index);
            drawing.NoteElement(*connector);
            connector->SetEnd(target, index);
            connector->SetPoint2(at.x, at.y);
            drawing.NoteElement(*connector);
        }
    }
    // The first point lies under the press, and its handle is the one a
    // press there takes first: it is the end that follows the pointer until
    // the button is released, and attaches to what lies under it. The
    // pressed end is never the one dragged, however near its point lies.
    tools.ExpectConnectorDrag(connector);
    if (!tools.BeginSelectionDrag(p)) {
        tools.ExpectConnectorDrag(nullptr);
        tools.EndCreation();
    }
}

void CConnectorTool::OnRelease(CDrawingTools& tools, const CToolEvent&)
{
    tools.EndCreation();
}
