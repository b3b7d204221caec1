#include "app/picture/PngEncoder.h"

#include "platform/Translation.h"

#include <QImage>

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <stdexcept>
#include <string>

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void Flush(png_structp) { }

// libpng's errors end in a jump back to EncodePng; the text is kept for the
// exception thrown there.
struct Failure {
    std::string text;
};

void OnError(png_structp png, png_const_charp message)
{
    static_cast<Failure*>(png_get_error_ptr(png))->text = message ? message : "libpng failed";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) { }

std::string EncodingFailed()
{
    return Translate("CommandLine", QT_TRANSLATE_NOOP("CommandLine", "the picture could not be encoded as PNG"));
}

} // namespace

std::vector<std::uint8_t> EncodePng(const QImage& image)
{
    std::vector<std::uint8_t> out;
    Failure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, &OnError, &OnWarning);
    if (!png)
        throw std::runtime_error(EncodingFailed());
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(EncodingFailed() + ": " + failure.text);
    }
    // A rough guess of the size, so the output grows seldom.
    out.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) / 8 + 1024);
    png_set_write_fn(png, &out, &AppendBytes, &Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    // Format_RGB32 keeps each pixel as 0xffRRGGBB in a 32-bit word: the
    // bytes B, G, R, unused on a little-endian machine.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}
