#include "app/picture/PngPicture.h"

#include "app/picture/PngEncoder.h"
#include "model/SvgDocument.h"
#include "platform/qt/QtDC.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <new>

namespace {

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

std::vector<std::uint8_t> RenderPng(CSvgDocument& drawing, const PictureOptions& options, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    {
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, width, height), ToQColor(drawing.GetBackgroundColor()));
        CQtDC dc(painter, options.antialias ? CQtDC::Edges::smooth : CQtDC::Edges::pixelExact);
        drawing.Draw(&dc);
    }
    return EncodePng(image);
}
