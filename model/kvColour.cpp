#include "model/kvColour.h"

#include "platform/Archive.h"

#include <cstdio>

void AppendSvgColour(std::string& out, COLORREF colour, bool withHash)
{
    char t[16];
    const int n = std::snprintf(t, sizeof t, "%06X", colour);
    if (withHash)
        out += '#';
    // Last two digits, the two at index 2 and 3, then the first two.
    out.append(t + n - 2, 2);
    out.append(t + 2, 2);
    out.append(t, 2);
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

namespace {
ColourPicker g_colourPicker = nullptr;
}

void SetColourPicker(ColourPicker picker)
{
    g_colourPicker = picker;
}

bool PickColour(CWnd* parent, COLORREF& colour)
{
    return g_colourPicker && g_colourPicker(parent, colour);
}
