#pragma once
// The system clipboard as the editing code sees it: named formats (MIME
// types) with their bytes, all set at once so that the formats of one copy
// always belong together. The desktop's clipboard implements it in the Qt
// layer; CMemoryClipboard keeps the data in memory (tests, and wherever no
// system clipboard exists).

#include "platform/DC.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CClipboardFormat {
    std::string mimeType;
    std::vector<std::uint8_t> bytes;
};

class CClipboard {
public:
    virtual ~CClipboard() = default;

    // Replaces whatever the clipboard held by these formats. False when the
    // clipboard could not be written; it is then left as it was.
    virtual bool SetFormats(std::vector<CClipboardFormat> formats) = 0;
    virtual bool HasFormat(std::string_view mimeType) const = 0;
    // The bytes of a format; nothing when the clipboard does not offer it.
    virtual std::optional<std::vector<std::uint8_t>> GetFormat(std::string_view mimeType) const = 0;
};

class CMemoryClipboard final : public CClipboard {
public:
    bool SetFormats(std::vector<CClipboardFormat> formats) override
    {
        if (!m_bWritable)
            return false;
        m_formats = std::move(formats);
        return true;
    }
    bool HasFormat(std::string_view mimeType) const override { return Find(mimeType) != nullptr; }
    std::optional<std::vector<std::uint8_t>> GetFormat(std::string_view mimeType) const override
    {
        if (const CClipboardFormat* format = Find(mimeType))
            return format->bytes;
        return std::nullopt;
    }

    // Another program's copy: plain text only.
    void SetText(std::string_view text)
    {
        m_formats.clear();
        m_formats.push_back({ "text/plain", std::vector<std::uint8_t>(text.begin(), text.end()) });
    }
    // A clipboard that refuses to be written (held by another program).
    void SetWritable(bool writable) { m_bWritable = writable; }
    const std::vector<CClipboardFormat>& Formats() const { return m_formats; }

private:
    const CClipboardFormat* Find(std::string_view mimeType) const
    {
        for (const CClipboardFormat& format : m_formats)
            if (format.mimeType == mimeType)
                return &format;
        return nullptr;
    }

    std::vector<CClipboardFormat> m_formats;
    bool m_bWritable { true };
};

// Encodes a picture of size pixels as PNG bytes: paint draws on a surface
// whose logical (0, 0) is the picture's top-left pixel, on a transparent
// background. Empty bytes when no picture could be made. The Qt layer
// provides one (platform/qt/QtClipboard.h).
using PngPainter = std::function<std::vector<std::uint8_t>(CSize size, const std::function<void(CDC&)>& paint)>;
