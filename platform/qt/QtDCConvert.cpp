#include "platform/qt/QtDCConvert.h"

#include <QList>

#include <algorithm>

namespace {

// The dash patterns of GDI's cosmetic styled pens, in pixels.
QList<qreal> DashPattern(int style)
{
    switch (style) {
    case PS_DASH: return { 18, 6 };
    case PS_DOT: return { 3, 3 };
    case PS_DASHDOT: return { 9, 6, 3, 6 };
    case PS_DASHDOTDOT: return { 9, 3, 3, 3, 3, 3 };
    default: return { };
    }
}

} // namespace

bool IsCosmetic(const LOGPEN& pen, bool unitIsPixel)
{
    return pen.width <= 0 || (pen.width == 1 && unitIsPixel);
}

QPen ToQPen(const LOGPEN& pen, bool unitIsPixel)
{
    if (pen.style == PS_NULL)
        return QPen(Qt::NoPen);
    const int width = IsCosmetic(pen, unitIsPixel) ? 0 : std::clamp(pen.width, 1, kMaxPenWidth);
    QPen qpen(ToQColor(pen.colour));
    qpen.setWidth(width); // 0: cosmetic, one device pixel
    if (width <= 1) {
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
        const QList<qreal> dashes = DashPattern(pen.style);
        if (!dashes.isEmpty())
            qpen.setDashPattern(dashes);
    } else {
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
    return qpen;
}
