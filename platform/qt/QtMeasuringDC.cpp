// The measuring surface with the real fonts: a CQtDC on a small offscreen
// image that it owns.
#include "platform/MeasuringDC.h"
#include "platform/qt/QtDC.h"

#include <QImage>
#include <QPainter>

namespace {

// Constructed before the CQtDC base that paints on it, destroyed after it.
struct OffscreenCanvas {
    QImage image { Blank() };
    QPainter painter { &image };

    static QImage Blank()
    {
        QImage blank(16, 16, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        return blank;
    }
};

class CQtMeasuringDC : private OffscreenCanvas, public CQtDC {
public:
    CQtMeasuringDC() : OffscreenCanvas(), CQtDC(OffscreenCanvas::painter) { }
};

std::unique_ptr<CDC> CreateQtMeasuringDC()
{
    return std::make_unique<CQtMeasuringDC>();
}

} // namespace

void InstallQtMeasuringDC()
{
    SetMeasuringDCFactory(&CreateQtMeasuringDC);
}
