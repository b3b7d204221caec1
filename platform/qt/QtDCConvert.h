#pragma once
// Conversions from the device-context drawing objects to Qt's.

#include "platform/DC.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPen>

inline QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Whether the pen is the thinnest line of the device: width 0, or width 1
// where a logical unit is a pixel.
bool IsCosmetic(const LOGPEN& pen, bool unitIsPixel);

// The dash and gap lengths of a styled pen, empty for a solid one: the
// thinnest lines take GDI's cosmetic patterns in device pixels, every wider
// one the SVG's stroke-dasharray in logical units.
QList<qreal> DashLengths(const LOGPEN& pen, bool unitIsPixel);

// A pen as GDI's CreatePen makes it, with one change: a styled pen is dashed
// at every width (GDI draws wide styled pens solid), as in the SVG, with
// square-cut dash ends and mitred joins. Width 0 is the thinnest line of
// the device; wide solid pens have round ends and joins.
QPen ToQPen(const LOGPEN& pen, bool unitIsPixel);

inline QBrush ToQBrush(const LOGBRUSH& brush)
{
    return brush.hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.colour));
}

// The area of a region as a path (even-odd), combined regions worked out by
// path operations and kept for the next call.
QPainterPath RegionOutline(const CRgn& region);
