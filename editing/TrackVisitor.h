#pragma once
// Starts the drag of one element from a press point, by the kind of
// element: a shape element moves or resizes with the rectangle tracker, a
// line moves an end or as a whole, a connector moves one end and attaches
// it to the element it is dropped on (or frees it over empty canvas). Each
// visit makes the drag and reports whether one started (a press beside a
// line's or a connector's handles starts none); TakeDrag hands it over.
// Finishing the drag applies it and reports the areas it changed to the
// drawing's change sink.

#include "editing/SelectionDrag.h"
#include "model/SvgElement.h"

#include <memory>

class CSvgDocument;

class CTrackVisitor : public CSvgElementVisitor {
public:
    // drawing is searched for the targets of connector ends and told the
    // changes (none when null); (x, y) is the press point in drawing units.
    CTrackVisitor(CSvgDocument* drawing, int x, int y, int snap) : m_pDrawing(drawing), m_x(x), m_y(y), m_nSnap(snap)
    {
    }

    bool VisitConnector(CSvgConnector* connector) override;
    bool VisitLine(CSvgLine* line) override;
    bool VisitElement(CSvgElement* element) override;

    std::unique_ptr<CSelectionDrag> TakeDrag() { return std::move(m_pDrag); }

private:
    CSvgDocument* m_pDrawing;
    int m_x;
    int m_y;
    int m_nSnap;
    std::unique_ptr<CSelectionDrag> m_pDrag;
};
