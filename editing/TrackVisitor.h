#pragma once
// Drags one element from a press point, by the kind of element: a shape
// element moves or resizes with the rectangle tracker, a line moves an end
// or as a whole, a connector moves one end and attaches it to the element
// it is dropped on (or frees it over empty canvas). Each visit reports
// whether the element changed and repaints what the drag touched.

#include "model/SvgElement.h"
#include "platform/Window.h"

class CSvgDocument;

class CTrackVisitor : public CSvgElementVisitor {
public:
    // drawing is searched for the targets of connector ends (none when
    // null); (x, y) is the press point in logical units.
    CTrackVisitor(CSvgDocument* drawing, CWnd* wnd, int x, int y, int snap)
        : m_pDrawing(drawing), m_pWnd(wnd), m_x(x), m_y(y), m_nSnap(snap)
    {
    }

    bool VisitConnector(CSvgConnector* connector) override;
    bool VisitLine(CSvgLine* line) override;
    bool VisitElement(CSvgElement* element) override;

private:
    // Invalidates the tracker area a line had before the drag and redraws
    // the one it has now.
    void RepaintLine(CSvgLine* line, const CRect& oldTrackerRect) const;

    CSvgDocument* m_pDrawing;
    CWnd* m_pWnd;
    int m_x;
    int m_y;
    int m_nSnap;
};
