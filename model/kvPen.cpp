#include "model/kvPen.h"

#include "platform/Archive.h"
#include "platform/Format.h"

IMPLEMENT_SERIAL(kvPen, CObject, 4, true)

namespace {

std::string_view DashText(int style)
{
    switch (style) {
    case PS_DASH: return "stroke-dasharray='24 8'";
    case PS_DOT: return "stroke-dasharray='4 4'";
    case PS_DASHDOT: return "stroke-dasharray='12 6 4 6'";
    case PS_DASHDOTDOT: return "stroke-dasharray='12 4 4 4 4 4'";
    default: return {};
    }
}

} // namespace

void kvPen::CopyStyle(const kvPen& other)
{
    m_colour = other.m_colour;
    m_nStyle = other.m_nStyle;
    m_nWidth = other.m_nWidth;
}

void kvPen::Select(CDC* dc)
{
    // Width 0 is no line at all; style 5 is the null pen whatever the width.
    const LOGPEN pen = m_nWidth == 0 ? kNullPen : LOGPEN { m_nStyle, m_nWidth, m_colour };
    m_previous = dc->SelectPen(pen);
    m_bSelected = true;
}

void kvPen::Unselect(CDC* dc)
{
    if (m_bSelected) {
        dc->SelectPen(m_previous);
        m_bSelected = false;
    }
}

std::string kvPen::GetSvgDash() const
{
    return std::string(DashText(m_nStyle));
}

void kvPen::AppendSvgStroke(std::string& out) const
{
    TextAppender text(out);
    AppendSvgStroke(text);
    text.Flush();
}

void kvPen::AppendSvgStroke(TextAppender& out) const
{
    out << std::string_view("stroke='");
    AppendSvgColour(out, m_colour, true);
    out << std::string_view("' stroke-width='");
    out.Int(m_nWidth) << std::string_view("' ") << DashText(m_nStyle);
}

std::string kvPen::GetSvgStroke() const
{
    std::string text;
    AppendSvgStroke(text);
    return text;
}

void kvPen::Serialize(CArchive& ar)
{
    kvColour::Serialize(ar);
    ar.SerializeClass(RUNTIME_CLASS(kvPen));
    if (ar.IsStoring()) {
        ar << m_nWidth << m_nStyle;
    } else {
        ar >> m_nWidth >> m_nStyle;
    }
}
