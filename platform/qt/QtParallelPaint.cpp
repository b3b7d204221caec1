/*
 * Spreads painting over a process-wide thread pool, with the calling thread working alongside it.
 * RunPaintingTasks hands out indices from a shared atomic counter and blocks until its helpers are
 * done; PaintInBands and CPaintLayers::Paint are both built on it. Bands write into the picture's
 * own memory, so their rows must not overlap. Paint runs two rounds: the first fills whole layers,
 * the second composes them over the picture band by band, and it may begin only once the first has
 * returned.
 */
#include "platform/qt/QtParallelPaint.h"

#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <latch>
#include <mutex>
#include <thread>

namespace {

// Never destroyed, so that no thread is stopped after the application's
// objects are gone.
QThreadPool& PaintingPool()
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        // One less than PaintingThreads(), since the caller of RunPaintingTasks paints too: 8
        // threads give a pool of 7.
        p->setMaxThreadCount(std::max(1, PaintingThreads() - 1));
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

} // namespace

int PaintingThreads()
{
    // hardware_concurrency() may return 0 when the number is unknown, which becomes 1 here.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 64);
}

void RunPaintingTasks(int count, const std::function<void(int index)>& task)
{
    if (count <= 0)
        return;
    std::atomic<int> next { 0 };
    std::mutex failureLock;
    std::exception_ptr failure;
    auto runTasks = [&] {
        try {
            // The atomic increment gives each index to exactly one thread, so quick tasks leave
            // more of the work to threads that are free.
            for (int index = next++; index < count; index = next++)
                task(index);
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            next = count; // the others stop after the task they are on
        }
    };
    QThreadPool& pool = PaintingPool();
    // The caller counts as one of the threads: 3 tasks and a pool of 7 give min(3, 8) - 1 = 2
    // helpers, and a single task runs wholly on the caller.
    const int helpers = std::min(count, pool.maxThreadCount() + 1) - 1;
    std::latch finished(helpers);
    for (int i = 0; i < helpers; ++i)
        pool.start([&] {
            runTasks();
            finished.count_down();
        });
    runTasks();
    // The helpers use this frame's locals by reference, so nothing may return or throw before the
    // last one has counted down.
    finished.wait();
    if (failure)
        std::rethrow_exception(failure);
}

void PaintInBands(QImage& image, int bandHeight, const std::function<void(QImage& rows, int top)>& paintBand)
{
    if (image.isNull() || bandHeight <= 0)
        return;
    // Rounded up, so that a shorter last band is kept: 100 rows in bands of 64 give 2 bands, the
    // second 36 rows high.
    const int bands = (image.height() + bandHeight - 1) / bandHeight;
    RunPaintingTasks(bands, [&](int band) {
        const int top = band * bandHeight;
        const int height = std::min(bandHeight, image.height() - top);
        QImage rows(image.scanLine(top), image.width(), height, image.bytesPerLine(), image.format());
        rows.setDevicePixelRatio(image.devicePixelRatio());
        paintBand(rows, top);
    });
}

int CPaintLayers::MostLayers(const QImage& image)
{
    constexpr double kMostBytes = 192.0 * 1024 * 1024;
    const double bytes = 4.0 * image.width() * image.height();
    // At 4 bytes a pixel a 3840 x 2160 layer takes about 33 million bytes, so 6 fit.
    return bytes > 0 ? std::max(1, static_cast<int>(kMostBytes / bytes)) : 1;
}

void CPaintLayers::Paint(QImage& image, const QRegion& region, int count,
                         const std::function<void(QImage& layer, int index)>& paintLayer)
{
    if (image.isNull() || count <= 0 || region.isEmpty())
        return;
    m_layers.resize(static_cast<std::size_t>(count));
    const qreal ratio = image.devicePixelRatio();
    const QRect bounds = region.boundingRect();
    RunPaintingTasks(count, [&](int index) {
        QImage& layer = m_layers[static_cast<std::size_t>(index)];
        if (layer.size() != image.size() || layer.format() != QImage::Format_ARGB32_Premultiplied)
            layer = QImage(image.size(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        {
            QPainter clear(&layer);
            // Source mode replaces the pixels; painting transparent over them in the default mode
            // would leave the old ones.
            clear.setCompositionMode(QPainter::CompositionMode_Source);
            clear.fillRect(bounds, Qt::transparent);
        }
        paintLayer(layer, index);
    });
    // Each band of the picture takes the layers in order.
    const int bandRows = 64;
    // Rounded outwards to whole device rows: logical rows 10 to 20 at ratio 1.5 give first = 15
    // and last = 32, the 1 being added because bottom() is inclusive.
    const int first = static_cast<int>(std::floor(bounds.top() * ratio));
    const int last = std::min(image.height(), static_cast<int>(std::ceil((bounds.bottom() + 1) * ratio)));
    const int bands = (last - first + bandRows - 1) / bandRows;
    RunPaintingTasks(bands, [&](int band) {
        const int top = first + band * bandRows;
        const int height = std::min(bandRows, last - top);
        QImage rows(image.scanLine(top), image.width(), height, image.bytesPerLine(), image.format());
        QPainter painter(&rows);
        painter.translate(0, -top);
        painter.scale(ratio, ratio);
        // Set under the logical scale and the band's offset, the clip keeps its place when the
        // transform is reset, so the layers then draw pixel for pixel.
        painter.setClipRegion(region);
        painter.resetTransform();
        for (const QImage& layer : m_layers) {
            QImage part(layer.constScanLine(top), layer.width(), height, layer.bytesPerLine(), layer.format());
            painter.drawImage(QPoint(0, 0), part);
        }
    });
}
