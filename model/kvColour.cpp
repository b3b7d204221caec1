#include "model/kvColour.h"

#include "platform/Archive.h"
#include "platform/Format.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

TextRun AppendSvgColour(TextRun out, COLORREF colour, bool withHash)
{
    // The "%06X" digits, written by hand: this runs twice for every shape
    // of an SVG export.
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (colour <= 0x00FFFFFF) {
        // Six digits: the reordering gives red, green, blue, each two digits.
        static constexpr auto kHexPairs = [] {
            std::array<char, 512> pairs {};
            for (std::size_t i = 0; i < 256; ++i) {
                pairs[2 * i] = kHex[i >> 4];
                pairs[2 * i + 1] = kHex[i & 0xF];
            }
            return pairs;
        }();
        // "#RRGGBB" put together in a register and written in one store.
        const auto pair = [](unsigned byte) {
            std::uint16_t digits;
            std::memcpy(&digits, &kHexPairs[2 * byte], sizeof digits);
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
    char t[8];
    int n = 6;
    while (n < 8 && (colour >> (4 * n)) != 0)
        ++n;
    for (int i = 0; i < n; ++i)
        t[i] = kHex[(colour >> (4 * (n - 1 - i))) & 0xF];
    if (withHash)
        out << '#';
    // Last two digits, the two at index 2 and 3, then the first two.
    out.Short(std::string_view(t + n - 2, 2)).Short(std::string_view(t + 2, 2)).Short(std::string_view(t, 2));
    return out;
}

std::string kvColour::GetSvgColour() const
{
    return AppendedText([this](TextAppender& text) { text.End(AppendSvgColour(text.Run(), m_colour, true)); });
}

void kvColour::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_colour;
    else
        ar >> m_colour;
}
