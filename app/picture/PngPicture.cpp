#include "app/picture/PngPicture.h"

#include "platform/DrawingRecorder.h"
#include "app/picture/PngEncoder.h"
#include "model/SvgDocument.h"
#include "platform/MeasuringDC.h"
#include "platform/qt/QtParallelPaint.h"
#include "platform/qt/QtDC.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// The picture is painted in bands of this many rows, each by one thread
// from the recording of the drawing. The height is fixed, so that a picture
// is the same whatever the number of processors.
constexpr int kBandHeight = 128;

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

bool IsIdentity(const PictureOptions& options)
{
    return options.originX == 0 && options.originY == 0 && options.scaleX == 1 && options.scaleY == 1;
}

// From drawing units to the picture's pixels.
void PlaceDrawing(QPainter& painter, const PictureOptions& options)
{
    painter.scale(options.scaleX, options.scaleY);
    painter.translate(-options.originX, -options.originY);
}

// The drawing's units that the picture's rows from top to bottom show,
// grown by a unit where the picture is scaled or moved, for what rounding
// and smoothing reach.
CRect UnitsOfRows(const PictureOptions& options, int width, int top, int bottom)
{
    if (IsIdentity(options))
        return CRect(0, top, width, bottom);
    const auto low = [](double v) { return static_cast<int>(std::floor(v)) - 1; };
    const auto high = [](double v) { return static_cast<int>(std::ceil(v)) + 1; };
    return CRect(low(options.originX), low(options.originY + top / options.scaleY),
                 high(options.originX + width / options.scaleX), high(options.originY + bottom / options.scaleY));
}

// Pixel for pixel as the screen shows it: the drawing painted directly.
void PaintPixelExact(CSvgDocument& drawing, const PictureOptions& options, QImage& image)
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), ToQColor(drawing.GetBackgroundColor()));
    PlaceDrawing(painter, options);
    CQtDC dc(painter);
    drawing.Draw(&dc);
}

// Smoothed: the drawing recorded once, then played over each band.
void PaintSmooth(CSvgDocument& drawing, const PictureOptions& options, QImage& image)
{
    CDrawingRecorder recording(CreateMeasuringDC());
    drawing.Draw(&recording);
    const QColor background = ToQColor(drawing.GetBackgroundColor());

    PaintInBands(image, kBandHeight, [&](QImage& rows, int top) {
        // The band's rows of the picture, painted in place.
        QPainter painter(&rows);
        painter.fillRect(rows.rect(), background);
        painter.translate(0, -top);
        PlaceDrawing(painter, options);
        CQtDC dc(painter, CQtDC::Edges::smooth);
        recording.Replay(dc, UnitsOfRows(options, image.width(), top, top + rows.height()));
    });
}

} // namespace

std::vector<std::uint8_t> RenderPng(CSvgDocument& drawing, const PictureOptions& options, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    if (options.antialias)
        PaintSmooth(drawing, options, image);
    else
        PaintPixelExact(drawing, options, image);
    return EncodePng(image);
}
