#include "app/picture/PngPicture.h"

#include "app/picture/DrawingRecorder.h"
#include "app/picture/PngEncoder.h"
#include "model/SvgDocument.h"
#include "platform/MeasuringDC.h"
#include "platform/qt/QtDC.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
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

// Pixel for pixel as the screen shows it: the drawing painted directly.
void PaintPixelExact(CSvgDocument& drawing, QImage& image)
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), ToQColor(drawing.GetBackgroundColor()));
    CQtDC dc(painter);
    drawing.Draw(&dc);
}

// Smoothed: the drawing recorded once, then played over each band.
void PaintSmooth(CSvgDocument& drawing, QImage& image)
{
    CDrawingRecorder recording(CreateMeasuringDC());
    drawing.Draw(&recording);
    const QColor background = ToQColor(drawing.GetBackgroundColor());

    const int bands = (image.height() + kBandHeight - 1) / kBandHeight;
    auto paintBand = [&](int band) {
        const int top = band * kBandHeight;
        const int height = std::min(kBandHeight, image.height() - top);
        // The band's rows of the picture, painted in place.
        QImage rows(image.scanLine(top), image.width(), height, image.bytesPerLine(), image.format());
        QPainter painter(&rows);
        painter.fillRect(rows.rect(), background);
        painter.translate(0, -top);
        CQtDC dc(painter, CQtDC::Edges::smooth);
        recording.Replay(dc, CRect(0, top, image.width(), top + height));
    };

    std::atomic<int> next { 0 };
    std::mutex failureLock;
    std::exception_ptr failure;
    auto paintBands = [&] {
        try {
            for (int band = next++; band < bands; band = next++)
                paintBand(band);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            next = bands; // the others stop after the band they are on
        }
    };
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(bands, 64));
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(static_cast<std::size_t>(threads - 1));
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back(paintBands);
        paintBands();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

std::vector<std::uint8_t> RenderPng(CSvgDocument& drawing, const PictureOptions& options, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    if (options.antialias)
        PaintSmooth(drawing, image);
    else
        PaintPixelExact(drawing, image);
    return EncodePng(image);
}
