#pragma once
// Runs of pixels (the thinnest lines worked out pixel by pixel) written
// straight into an image. A diagonal line is a run per pixel, and the
// painter's per-rectangle cost would make a long one cost far more than its
// pixels.

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <optional>

class CPixelRunWriter {
public:
    // Fills runs (the painter's logical units) in colour where the painter
    // would paint them, if it can write them itself: an opaque colour
    // painted over, on an image of 32-bit pixels, through a transform that
    // only moves by whole pixels, inside a simple clip. False: nothing was
    // written; the painter must draw them.
    bool Fill(QPainter& painter, const QList<QRect>& runs, const QColor& colour);

private:
    // The painter's clip in the image's pixels, taken at the first fill
    // (the surface never changes the clip while it draws).
    std::optional<QRegion> m_clip;
};
