#include "app/picture/PdfPicture.h"

#include "model/SvgDocument.h"
#include "platform/qt/QtDC.h"

#include <QColor>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace {

// The PDF's bytes as the writer makes them, straight into the vector the
// file is written from (no second copy of a large PDF).
class VectorDevice : public QIODevice {
public:
    explicit VectorDevice(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        m_bytes.insert(m_bytes.end(), data, data + length);
        return length;
    }

private:
    std::vector<std::uint8_t>& m_bytes;
};

} // namespace

std::vector<std::uint8_t> RenderPdf(CSvgDocument& drawing, int width, int height)
{
    std::vector<std::uint8_t> bytes;
    VectorDevice device(bytes);
    {
        QPdfWriter writer(&device);
        writer.setCreator(QStringLiteral("DraVik " DRAVIK_VERSION));
        // One device unit per logical unit: the page's contents need no
        // scaling, so each figure is written as its own numbers.
        writer.setResolution(96);
        // One page the size of the drawing, at 96 logical units an inch.
        const QPageSize pageSize(QSizeF(width / 96.0, height / 96.0), QPageSize::Inch, QString(),
                                 QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("the PDF could not be started");
        const double scale = writer.resolution() / 96.0;
        painter.scale(scale, scale);
        const COLORREF background = drawing.GetBackgroundColor();
        painter.fillRect(QRect(0, 0, width, height),
                         QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
        {
            CQtDC dc(painter);
            drawing.Draw(&dc);
        }
        if (!painter.end())
            throw std::runtime_error("the PDF could not be finished");
    }
    return bytes;
}
