/*
 * Registers the shape classes first and then adds the selection list class.
 */
#include "editing/EditingClasses.h"

#include "editing/SvgSelectionList.h"
#include "shapes/ShapeClasses.h"

void RegisterEditingClasses()
{
    RegisterShapeClasses();
    CRuntimeClass::Register({ RUNTIME_CLASS(CSvgSelectionList) });
}
