#include "model/kvColour.h"

#include "platform/Archive.h"
#include "platform/Format.h"

TextRun AppendWideSvgColour(TextRun out, COLORREF colour, bool withHash)
{
    // A word with a non-zero top byte: its "%X" digits, reordered as the
    // six-digit case is.
    static constexpr char kHex[] = "0123456789ABCDEF";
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

void kvColour::Store(CArchive& ar) const
{
    ar << m_colour;
}

void kvColour::Load(CArchive& ar)
{
    ar >> m_colour;
}
