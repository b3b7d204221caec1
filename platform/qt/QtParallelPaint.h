#pragma once
// Pictures painted on several threads at once, each with a painter and a
// device of its own. The threads live as long as the process, so that each
// keeps its cache of fonts and glyphs from one picture to the next.
//
// Two ways to share the work: bands of rows, each painted with everything
// that reaches it (for figures small beside a band), or layers, each
// painted with a run of the figures in their order and then put over the
// picture in that order (for figures as large as the picture, which bands
// would make every thread set up again).

#include <QImage>
#include <QRegion>

#include <functional>
#include <vector>

// Threads worth starting for painting: the processors, at least one.
int PaintingThreads();

// Runs task(0) .. task(count - 1), on up to count threads of the painting
// pool and the calling one, and returns once all are done. The first
// exception a task throws is rethrown then; tasks not yet begun are skipped.
void RunPaintingTasks(int count, const std::function<void(int index)>& task);

// Calls paintBand(rows, top) once for every band of at most bandHeight
// device rows of image, top being the band's first row in image, at once
// on the painting threads. Each band is an image of its own over the
// picture's rows (same pixels, same device-pixel ratio).
void PaintInBands(QImage& image, int bandHeight, const std::function<void(QImage& rows, int top)>& paintBand);

class CPaintLayers {
public:
    // Paints count layers (at most MostLayers) at once, paintLayer(layer,
    // index) each into a transparent image of image's size and ratio,
    // cleared inside region (device-independent pixels, as the painter on
    // layer sees them); then puts them over region of image, the first
    // lowest. Opaque pixels come out as they would painted straight on
    // image.
    void Paint(QImage& image, const QRegion& region, int count,
               const std::function<void(QImage& layer, int index)>& paintLayer);
    // The most layers of image's size worth holding at once: a picture of a
    // large screen at two pixels a unit takes tens of megabytes a layer.
    static int MostLayers(const QImage& image);
    // Lets go of the layers' pixels (the next Paint makes them again).
    void Release() { m_layers.clear(); }

private:
    // Kept from one picture to the next: the pages stay mapped.
    std::vector<QImage> m_layers;
};
