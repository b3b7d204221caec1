#pragma once
// Conversions from the device-context drawing objects to Qt's.

#include "platform/DC.h"

#include <QBrush>
#include <QColor>
#include <QPen>

inline QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Whether the pen is the thinnest line of the device: width 0, or width 1
// where a logical unit is a pixel.
bool IsCosmetic(const LOGPEN& pen, bool unitIsPixel);

// A pen as GDI's CreatePen makes it: width 0 is the thinnest line of the
// device; styled lines keep their dash pattern only up to width 1 (wider
// ones are drawn solid); wide pens have round ends and joins.
QPen ToQPen(const LOGPEN& pen, bool unitIsPixel);

inline QBrush ToQBrush(const LOGBRUSH& brush)
{
    return brush.hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.colour));
}
