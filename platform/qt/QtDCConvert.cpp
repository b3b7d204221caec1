#include "platform/qt/QtDCConvert.h"

#include <QList>

#include <algorithm>

namespace {

// The dash patterns of GDI's cosmetic styled pens, in device pixels: what
// the thinnest lines show.
QList<qreal> CosmeticDashes(int style)
{
    switch (style) {
    case PS_DASH: return { 18, 6 };
    case PS_DOT: return { 3, 3 };
    case PS_DASHDOT: return { 9, 6, 3, 6 };
    case PS_DASHDOTDOT: return { 9, 3, 3, 3, 3, 3 };
    default: return { };
    }
}

// Every wider line is dashed as its SVG is (the stroke-dasharray the pen
// writes, in logical units, whatever the width), so the screen, printouts
// and pictures show what the file holds.
QList<qreal> SvgDashes(int style)
{
    switch (style) {
    case PS_DASH: return { 24, 8 };
    case PS_DOT: return { 4, 4 };
    case PS_DASHDOT: return { 12, 6, 4, 6 };
    case PS_DASHDOTDOT: return { 12, 4, 4, 4, 4, 4 };
    default: return { };
    }
}

// SVG's default stroke-miterlimit of 4 bounds the miter's length from the
// inner to the outer corner to four widths, so its tip lies at most two
// widths from the corner; Qt measures its limit from the corner in widths.
constexpr qreal kSvgMiterLimit = 4.0 / 2;

} // namespace

bool IsCosmetic(const LOGPEN& pen, bool unitIsPixel)
{
    return pen.width <= 0 || (pen.width == 1 && unitIsPixel);
}

QList<qreal> DashLengths(const LOGPEN& pen, bool unitIsPixel)
{
    return IsCosmetic(pen, unitIsPixel) ? CosmeticDashes(pen.style) : SvgDashes(pen.style);
}

QPen ToQPen(const LOGPEN& pen, bool unitIsPixel)
{
    if (pen.style == PS_NULL)
        return QPen(Qt::NoPen);
    const bool cosmetic = IsCosmetic(pen, unitIsPixel);
    const int width = cosmetic ? 0 : std::clamp(pen.width, 1, kMaxPenWidth);
    QPen qpen(ToQColor(pen.colour));
    qpen.setWidth(width); // 0: cosmetic, one device pixel
    QList<qreal> dashes = DashLengths(pen, unitIsPixel);
    if (!dashes.isEmpty()) {
        // Qt counts dashes in pen widths, SVG in units; the ends of each
        // dash are square cut, as SVG's default butt caps.
        if (!cosmetic)
            for (qreal& length : dashes)
                length /= width;
        qpen.setDashPattern(dashes);
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::SvgMiterJoin); // bevelled past the limit, as in SVG
        qpen.setMiterLimit(kSvgMiterLimit);
    } else if (width <= 1) {
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
    } else {
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
    return qpen;
}
