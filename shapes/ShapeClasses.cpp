/*
 * Fills the class registry in one call, the model's classes through their own function and then
 * the fifteen shape, line and connector classes named here.
 */
#include "shapes/ShapeClasses.h"

#include "model/ModelClasses.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgLine.h"
#include "shapes/SvgShapeGroup.h"
#include "shapes/SvgShapePolygon.h"
#include "shapes/SvgShapeRect.h"
#include "shapes/SvgShapeTemplates.h"
#include "shapes/SvgShapeText.h"

void RegisterShapeClasses()
{
    RegisterModelClasses();
    // The list is kept by hand, so a new class must be added to it. A line needs two entries:
    // CSvgShapeLine draws it, CSvgLine holds its points.
    CRuntimeClass::Register({
        RUNTIME_CLASS(CSvgShapeRect), RUNTIME_CLASS(CSvgShapeEllipse), RUNTIME_CLASS(CSvgShapePolygon),
        RUNTIME_CLASS(CSvgShapeArc), RUNTIME_CLASS(CSvgShapeChord), RUNTIME_CLASS(CSvgShapeGroup),
        RUNTIME_CLASS(CSvgShapeTerminator), RUNTIME_CLASS(CSvgShapeDocument), RUNTIME_CLASS(CSvgShapeHarddisk),
        RUNTIME_CLASS(CSvgShapeStorage), RUNTIME_CLASS(CSvgShapeActor), RUNTIME_CLASS(CSvgShapeText),
        RUNTIME_CLASS(CSvgShapeLine), RUNTIME_CLASS(CSvgLine), RUNTIME_CLASS(CSvgConnector),
    });
}
