#pragma once
// The font description (the Windows LOGFONT layout and field names), and the
// platform's font handle: a created font is represented by the description
// it was created from, which is what reading it back returns.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct LOGFONT {
    std::int32_t lfHeight { 0 };
    std::int32_t lfWidth { 0 };
    std::int32_t lfEscapement { 0 };
    std::int32_t lfOrientation { 0 };
    std::int32_t lfWeight { 0 };
    std::uint8_t lfItalic { 0 };
    std::uint8_t lfUnderline { 0 };
    std::uint8_t lfStrikeOut { 0 };
    std::uint8_t lfCharSet { 0 };
    std::uint8_t lfOutPrecision { 0 };
    std::uint8_t lfClipPrecision { 0 };
    std::uint8_t lfQuality { 0 };
    std::uint8_t lfPitchAndFamily { 0 };
    char lfFaceName[32] { };

    // The name: the bytes up to the first zero, or all 32 without one.
    std::string_view FaceName() const
    {
        const void* zero = std::memchr(lfFaceName, 0, sizeof lfFaceName);
        return { lfFaceName, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - lfFaceName)
                                  : sizeof lfFaceName };
    }
    // Copies at most 31 bytes and zero-fills the rest.
    void SetFaceName(std::string_view name)
    {
        std::memset(lfFaceName, 0, sizeof lfFaceName);
        std::memcpy(lfFaceName, name.data(), name.size() < 31 ? name.size() : 31);
    }
    friend bool operator==(const LOGFONT& a, const LOGFONT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

constexpr std::uint8_t DEFAULT_CHARSET = 1;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int kLogPixelsY = 96; // one logical unit is one pixel at 96 dpi

// The font the platform creates for a point size in tenths of a point (the
// screen's 96 dpi): height -round(size × 96 / 720), default character set.
LOGFONT CreatePointFont(int tenthsOfPoint, std::string_view faceName);
