#pragma once
// Which elements a repaint of part of the view must draw. Drawing an element
// whose picture lies wholly outside the repainted area changes no pixel, so
// it is skipped; what an element can paint is judged conservatively.

#include "platform/Geometry.h"

class CSvgElement;

// False only when nothing the element draws can reach area (logical units).
bool MayPaintInto(const CSvgElement& element, const CRect& area);
