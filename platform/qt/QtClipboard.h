#pragma once
// The desktop's clipboard (QClipboard) behind the platform clipboard
// interface: each format becomes one MIME entry of a QMimeData. Needs a
// QGuiApplication.

#include "platform/Clipboard.h"

class CQtClipboard final : public CClipboard {
public:
    bool SetFormats(std::vector<CClipboardFormat> formats) override;
    bool HasFormat(std::string_view mimeType) const override;
    std::optional<std::vector<std::uint8_t>> GetFormat(std::string_view mimeType) const override;
};

// The largest picture EncodePng makes, in pixels; a bigger one gives no
// picture rather than an allocation the size of the coordinates.
inline constexpr std::int64_t kMaxPicturePixels = 4096LL * 4096LL;

// A PngPainter: paints on a transparent ARGB image through the painting
// surface and encodes it as PNG.
std::vector<std::uint8_t> EncodePng(CSize size, const std::function<void(CDC&)>& paint);
