#pragma once
// The colour part shared by pens and brushes, and the SVG colour text.

#include "platform/Geometry.h"
#include "platform/TextAppender.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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

// The word that, stored, puts c at byte index and zeros elsewhere.
constexpr std::uint64_t ByteAt(char c, std::size_t index)
{
    const auto byte = std::uint64_t { static_cast<unsigned char>(c) };
    return std::endian::native == std::endian::little ? byte << (8 * index) : byte << (56 - 8 * index);
}

// Text of up to eight bytes as a word that, stored, lays the bytes out in
// order; the rest are zero.
constexpr std::uint64_t TextWord(std::string_view text)
{
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size() && i < 8; ++i)
        word |= ByteAt(text[i], i);
    return word;
}

// "#RRGGBB" of a colour word at most 0x00FFFFFF, as the first seven bytes
// of a word: red, green and blue, two digits each, put together in a
// register, to be written in one store.
[[gnu::always_inline]] inline std::uint64_t HashColourWord(COLORREF colour)
{
    const auto pair = [](unsigned byte) {
        std::uint16_t digits;
        std::memcpy(&digits, &kHexPairs[2 * byte], sizeof digits);
        return std::uint64_t { digits };
    };
    const std::uint64_t red = pair(colour & 0xFF), green = pair((colour >> 8) & 0xFF);
    const std::uint64_t blue = pair((colour >> 16) & 0xFF);
    if constexpr (std::endian::native == std::endian::little)
        return '#' | red << 8 | green << 24 | blue << 40;
    else
        return std::uint64_t { '#' } << 56 | red << 40 | green << 24 | blue << 8;
}

} // namespace colour_detail

TextRun AppendWideSvgColour(TextRun out, COLORREF colour, bool withHash);

// "#RRGGBB" for a colour word 0x00BBGGRR: the "%06X" digits reordered. A
// word with a non-zero top byte keeps that reordering literally. Inline:
// every shape of an export writes two.
inline TextRun AppendSvgColour(TextRun out, COLORREF colour, bool withHash)
{
    if (colour > 0x00FFFFFF)
        return AppendWideSvgColour(out, colour, withHash);
    std::uint64_t word = colour_detail::HashColourWord(colour);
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
    virtual void Store(CArchive& ar) const;
    virtual void Load(CArchive& ar);

protected:
    kvColour(const kvColour&) = default;
    kvColour& operator=(const kvColour&) = default;

    COLORREF m_colour;
};
