#include "editing/ConnectorTool.h"

#include "editing/DrawingTools.h"
#include "editing/EditDocument.h"
#include "model/SvgDocument.h"
#include "shapes/ConnectionPoints.h"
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

    // The start sits on the nearest connection point of what lies under the
    // press. A target that offers no points leaves the start free.
    CSvgDocument& drawing = *document.GetSvgDocument();
    if (CSvgElement* target = drawing.ElementAt(p.x, p.y)) {
        const CPointList points = CollectConnectionPoints(*target);
        if (!points.IsEmpty()) {
            const int index = points.Nearest(p.x, p.y);
            const CPoint at = points.GetAt(index);
            drawing.NoteElement(*connector);
            connector->SetStart(target, index);
            connector->SetPoint1(at.x, at.y);
            drawing.NoteElement(*connector);
        }
    }
    // The free end follows the pointer until the button is released, and
    // attaches to what lies under it.
    tools.ExpectConnectorDrag(connector);
    if (!tools.BeginSelectionDrag(p)) {
        // No drag: the connector is reversed and the creation over at once.
        connector->Reverse();
        drawing.NoteElement(*connector);
        tools.ExpectConnectorDrag(nullptr);
        tools.EndCreation();
    }
}

void CConnectorTool::OnRelease(CDrawingTools& tools, const CToolEvent&)
{
    tools.EndCreation();
}
