#include "app/picture/PdfPicture.h"

#include "app/Parts.h"

#include "model/SvgDocument.h"
#include "platform/AtomicFile.h"
#include "platform/Translation.h"
#include "platform/qt/QtDC.h"

#include <QColor>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <exception>
#include <stdexcept>

namespace {

// The PDF's bytes as the writer makes them, straight into the output file,
// so that a large PDF is never held whole. A failure to write is kept and
// raised once the writer is done (it must not cross Qt's code).
class OutputDevice : public QIODevice {
public:
    explicit OutputDevice(CAtomicOutputFile& output) : m_output(output) { open(QIODevice::WriteOnly); }

    void RaiseFailure() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_failure)
            return -1;
        try {
            m_output.Write(data, static_cast<std::size_t>(length));
        } catch (...) {
            m_failure = std::current_exception();
            return -1;
        }
        return length;
    }

private:
    CAtomicOutputFile& m_output;
    std::exception_ptr m_failure;
};

} // namespace

void RenderPdf(CSvgDocument& drawing, const PictureOptions& options, int width, int height, CAtomicOutputFile& output)
{
    OutputDevice device(output);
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
            throw std::runtime_error(Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "the PDF could not be started")));
        const double scale = writer.resolution() / 96.0;
        painter.scale(scale, scale);
        const COLORREF background = drawing.GetBackgroundColor();
        painter.fillRect(QRect(0, 0, width, height),
                         QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
        painter.translate(-options.originX, -options.originY);
        {
            CQtDC dc(painter);
            drawing.Draw(&dc);
        }
        const bool finished = painter.end();
        device.RaiseFailure();
        if (!finished)
            throw std::runtime_error(Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "the PDF could not be finished")));
    }
    device.RaiseFailure();
}
