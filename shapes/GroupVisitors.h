#pragma once
// The visitors the Fill colour and Line colour commands (and their undo)
// apply to an element's shape. Through a group they reach every member at
// any depth.

#include "model/SvgShape.h"

// Fill: any shape takes the colour and the filled flag for its brush; a
// group takes them for its own brush and for every member.
class CFillApplier final : public CSvgShapeVisitor {
public:
    CFillApplier(COLORREF colour, bool filled) : m_colour(colour), m_bFilled(filled) { }

    bool VisitGroup(CSvgShapeGroup* shape) override;
    bool VisitPolygon(CSvgShapePolygon* shape) override;
    bool VisitRect(CSvgShapeRect* shape) override;
    bool VisitLine(CSvgShapeLine* shape) override;
    bool VisitText(CSvgShapeText* shape) override;
    bool VisitShape(CSvgShape* shape) override;

private:
    COLORREF m_colour;
    bool m_bFilled;
};

// Line: any shape takes the colour for its pen; in a group every member
// takes it, the group's own pen is left as it is.
class CLineApplier final : public CSvgShapeVisitor {
public:
    explicit CLineApplier(COLORREF colour) : m_colour(colour) { }

    bool VisitGroup(CSvgShapeGroup* shape) override;
    bool VisitPolygon(CSvgShapePolygon* shape) override;
    bool VisitRect(CSvgShapeRect* shape) override;
    bool VisitLine(CSvgShapeLine* shape) override;
    bool VisitText(CSvgShapeText* shape) override;
    bool VisitShape(CSvgShape* shape) override;

private:
    COLORREF m_colour;
};
