#pragma once
// The thinnest lines, rasterised as the graphics device interface does:
// each segment covers the pixels from its start up to, not including, its
// end, whatever its direction, so a closed figure covers every pixel of
// its outline exactly once (which keeps XOR outlines clean) and a 1-unit
// outline of a figure over (l..r) lies on l and r-1. Curves are flattened
// first; the cosmetic dash patterns run on along a figure.

#include "platform/DC.h"

#include <QList>
#include <QPainterPath>
#include <QRect>

// The pixels of the outline of path (coordinates: pixel indices), in pen
// style style, limited to clip (the pixels that can show), as runs of
// pixels one pixel high or wide; no pixel is in two runs unless the
// outline crosses itself.
QList<QRect> PixelOutline(const QPainterPath& path, int style, const QRect& clip);
