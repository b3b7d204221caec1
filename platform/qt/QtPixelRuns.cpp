/*
 * Stores opaque runs directly in a QImage's memory. Fill first rules out the devices, colours,
 * modes, transforms and clips it does not handle, returning false before any pixel is touched,
 * then cuts each run to each clip rectangle and writes what is left. Because m_clip outlives the
 * call, a writer belongs to one painter whose clip and offset stay put.
 */
#include "platform/qt/QtPixelRuns.h"

#include <QImage>
#include <QPaintDevice>
#include <QTransform>

#include <cmath>
#include <cstdint>

namespace {

// Clips of more rectangles than this are left to the painter.
constexpr int kMostClipRects = 16;

bool WholePixels(qreal v)
{
    // The bound keeps the later casts to int in range and turns away infinity, which equals its
    // own floor.
    return v == std::floor(v) && std::abs(v) < (1 << 30);
}

} // namespace

bool CPixelRunWriter::Fill(QPainter& painter, const QList<QRect>& runs, const QColor& colour)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image || colour.alpha() != 255
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied
        && image->format() != QImage::Format_ARGB32)
        return false;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate || !WholePixels(toDevice.dx()) || !WholePixels(toDevice.dy()))
        return false;
    const int dx = static_cast<int>(toDevice.dx()), dy = static_cast<int>(toDevice.dy());
    if (!m_clip) {
        const QRect all = image->rect();
        // clipRegion() is in logical units, hence the shift; the cut to the image's rectangle
        // keeps the writes below inside its buffer.
        m_clip = painter.hasClipping() ? painter.clipRegion().translated(dx, dy).intersected(all) : QRegion(all);
    }
    if (m_clip->rectCount() > kMostClipRects)
        return false;
    // At alpha 255 premultiplied and plain values are the same, so one pixel value serves all
    // three formats.
    const std::uint32_t pixel = colour.rgba();
    const auto bytesPerLine = static_cast<std::size_t>(image->bytesPerLine());
    uchar* const bits = image->bits();
    for (const QRect& clip : *m_clip) {
        for (const QRect& run : runs) {
            const QRect r = run.translated(dx, dy).intersected(clip);
            if (r.isEmpty())
                continue;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(bits + static_cast<std::size_t>(y) * bytesPerLine);
                for (int x = r.left(); x <= r.right(); ++x)
                    row[x] = pixel;
            }
        }
    }
    return true;
}
