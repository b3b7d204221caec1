/*
 * Moves byte blocks between the program and the desktop clipboard, and renders pictures to PNG
 * bytes. The clipboard methods all go through SystemClipboard and report failure or absence when
 * it gives null. EncodePng does not touch the clipboard: it returns the bytes to its caller, and
 * an empty vector means no picture.
 */
#include "platform/qt/QtClipboard.h"

#include "platform/qt/QtDC.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <memory>

namespace {

QClipboard* SystemClipboard()
{
    // QGuiApplication::clipboard needs a GUI application, so under a plain QCoreApplication, or
    // none, this gives null.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool CQtClipboard::SetFormats(std::vector<CClipboardFormat> formats)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return false;
    // All formats go into one object, because setMimeData replaces the clipboard's whole content.
    auto data = std::make_unique<QMimeData>();
    for (const CClipboardFormat& format : formats) {
        data->setData(ToQString(format.mimeType),
                      QByteArray(reinterpret_cast<const char*>(format.bytes.data()),
                                 static_cast<qsizetype>(format.bytes.size())));
    }
    // The clipboard takes ownership of the data.
    clipboard->setMimeData(data.release());
    return true;
}

bool CQtClipboard::HasFormat(std::string_view mimeType) const
{
    const QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(ToQString(mimeType));
}

std::optional<std::vector<std::uint8_t>> CQtClipboard::GetFormat(std::string_view mimeType) const
{
    const QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    const QString type = ToQString(mimeType);
    // An absent format gives nullopt, whereas one present without data gives an empty vector.
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    const QByteArray bytes = data->data(type);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> EncodePng(CSize size, const std::function<void(CDC&)>& paint)
{
    // The product is taken in 64 bits: 65536 by 65536 would overflow an int before the limit could
    // reject it.
    if (size.cx <= 0 || size.cy <= 0 || std::int64_t { size.cx } * size.cy > kMaxPicturePixels)
        return {};
    QImage image(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    {
        // The scope ends painting before the image is saved. The dc goes first, as its destructor
        // still restores the painter's state.
        QPainter painter(&image);
        CQtDC dc(painter);
        paint(dc);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}
