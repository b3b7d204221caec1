#pragma once
// A shape visitor that writes down which visit it received, for tests of
// what Accept and AcceptText dispatch to.

#include "model/SvgShape.h"

#include <string>

struct NamingShapeVisitor : CSvgShapeVisitor {
    std::string seen;
    bool VisitGroup(CSvgShapeGroup*) override { return Note("group"); }
    bool VisitPolygon(CSvgShapePolygon*) override { return Note("polygon"); }
    bool VisitRect(CSvgShapeRect*) override { return Note("rect"); }
    bool VisitLine(CSvgShapeLine*) override { return Note("line"); }
    bool VisitText(CSvgShapeText*) override { return Note("text"); }
    bool VisitShape(CSvgShape*) override { return Note("shape"); }

private:
    bool Note(const char* name)
    {
        seen += name;
        seen += ' ';
        return true;
    }
};
