#include "model/kvColour.h"

#include "platform/Archive.h"
#include "platform/Format.h"

#include <array>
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
        char rgb[6];
        std::memcpy(rgb, &kHexPairs[2 * (colour & 0xFF)], 2);
        std::memcpy(rgb + 2, &kHexPairs[2 * ((colour >> 8) & 0xFF)], 2);
        std::memcpy(rgb + 4, &kHexPairs[2 * ((colour >> 16) & 0xFF)], 2);
        if (withHash)
            out << '#';
        return out.Padded(rgb, sizeof rgb);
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
