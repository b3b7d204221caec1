#pragma once
// The colour part shared by pens and brushes, and the SVG colour text.

#include "platform/Geometry.h"
#include "platform/TextAppender.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

class CArchive;

namespace colour_detail {

// The two hex digits of every byte value.
inline constexpr auto kHexPairs = [] {
    constexpr char hex[] = "0123456789ABCDEF";
    std::array<char, 512> pairs {};
    for (std::size_t i = 0; i < 256; ++i) {
        pairs[2 * i] = hex[i >> 4];
        pairs[2 * i + 1] = hex[i & 0xF];
    }
    return pairs;
}();

} // namespace colour_detail

TextRun AppendWideSvgColour(TextRun out, COLORREF colour, bool withHash);

// "#RRGGBB" for a colour word 0x00BBGGRR: the "%06X" digits reordered. A
// word with a non-zero top byte keeps that reordering literally. Inline:
// every shape of an export writes two.
inline TextRun AppendSvgColour(TextRun out, COLORREF colour, bool withHash)
{
    if (colour > 0x00FFFFFF)
        return AppendWideSvgColour(out, colour, withHash);
    // Red, green and blue, two digits each, put together in a register and
    // written in one store.
    const auto pair = [](unsigned byte) {
        std::uint16_t digits;
        std::memcpy(&digits, &colour_detail::kHexPairs[2 * byte], sizeof digits);
        return std::uint64_t { digits };
    };
    const std::uint64_t red = pair(colour & 0xFF), green = pair((colour >> 8) & 0xFF);
    const std::uint64_t blue = pair((colour >> 16) & 0xFF);
    std::uint64_t word;
    if constexpr (std::endian::native == std::endian::little)
        word = '#' | red << 8 | green << 24 | blue << 40;
    else
        word = std::uint64_t { '#' } << 56 | red << 40 | green << 24 | blue << 8;
    if (!withHash) {
        if constexpr (std::endian::native == std::endian::little)
            word >>= 8;
        else
            word <<= 8;
    }
    return out.Word(word, withHash ? 7 : 6);
}

class kvColour {
public:
    explicit kvColour(COLORREF colour = 0) : m_colour(colour) { }
    virtual ~kvColour() = default;

    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    std::string GetSvgColour() const;
    virtual void Serialize(CArchive& ar);

protected:
    kvColour(const kvColour&) = default;
    kvColour& operator=(const kvColour&) = default;

    COLORREF m_colour;
};
