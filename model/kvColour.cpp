#include "model/kvColour.h"

#include "platform/Archive.h"
#include "platform/Format.h"

void AppendSvgColour(TextAppender& out, COLORREF colour, bool withHash)
{
    // The "%06X" digits, written by hand: this runs twice for every shape
    // of an SVG export.
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (colour <= 0x00FFFFFF) {
        // Six digits: the reordering gives red, green, blue, each two digits.
        const char rgb[7] = { '#',
            kHex[(colour >> 4) & 0xF], kHex[colour & 0xF],
            kHex[(colour >> 12) & 0xF], kHex[(colour >> 8) & 0xF],
            kHex[(colour >> 20) & 0xF], kHex[(colour >> 16) & 0xF] };
        out << (withHash ? std::string_view(rgb, 7) : std::string_view(rgb + 1, 6));
        return;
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
    out << std::string_view(t + n - 2, 2) << std::string_view(t + 2, 2) << std::string_view(t, 2);
}

void AppendSvgColour(std::string& out, COLORREF colour, bool withHash)
{
    TextAppender text(out);
    AppendSvgColour(text, colour, withHash);
    text.Flush();
}

std::string kvColour::GetSvgColour() const
{
    std::string text;
    AppendSvgColour(text, m_colour, true);
    return text;
}

void kvColour::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_colour;
    else
        ar >> m_colour;
}
