/*
 * Turns a pen's colour, width and style into a device pen for painting, into SVG stroke
 * attributes, and into archive fields. DashFor supplies the dash text both to GetSvgDash and to
 * AppendSvgStroke. Select keeps the pen it replaces inside the object, so each Select needs its
 * Unselect before the same pen is selected again.
 */
#include "model/kvPen.h"

#include "platform/Archive.h"
#include "platform/Format.h"

#include <iterator>

IMPLEMENT_SERIAL(kvPen, CObject, 4, true)

namespace {

// A dash attribute in an array of fixed size, which the SVG writer copies
// whole.
struct DashText {
    char text[32];
    std::size_t length;

    std::string_view View() const { return { text, length }; }
};

constexpr DashText MakeDash(std::string_view attribute)
{
    DashText dash {};
    for (std::size_t i = 0; i < attribute.size() && i < sizeof dash.text; ++i)
        dash.text[i] = attribute[i];
    // The length is not cut to the array as the copy is, so View relies on the assertion in
    // DashFor to stay inside it.
    dash.length = attribute.size();
    return dash;
}

// By table: pens of every style come in any order.
const DashText& DashFor(int style)
{
    static constexpr DashText kDashes[] = {
        {}, // solid
        MakeDash("stroke-dasharray='24 8'"),
        MakeDash("stroke-dasharray='4 4'"),
        MakeDash("stroke-dasharray='12 6 4 6'"),
        MakeDash("stroke-dasharray='12 4 4 4 4 4'"),
    };
    static_assert(PS_SOLID == 0 && PS_DASH == 1 && PS_DOT == 2 && PS_DASHDOT == 3 && PS_DASHDOTDOT == 4);
    // The last text is the longest, 31 bytes, so checking it covers the others.
    static_assert(kDashes[PS_DASHDOTDOT].length <= sizeof kDashes[PS_DASHDOTDOT].text);
    // A negative style turns into a huge unsigned value, so one comparison sends it, and 5 or
    // more, to the empty entry at index 0.
    const auto index = static_cast<unsigned>(style);
    return kDashes[index < std::size(kDashes) ? index : 0];
}

} // namespace

// What Select saved is left alone, so a pen can take a new style while selected and still restore
// the right one.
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
    return std::string(DashFor(m_nStyle).View());
}

// Colour 0x000000FF, width 2 and PS_DASH give stroke='#FF0000' stroke-width='2'
// stroke-dasharray='24 8'. A solid pen ends after the blank that follows the width.
TextRun kvPen::AppendSvgStroke(TextRun out) const
{
    out << "stroke='";
    out = AppendSvgColour(out, m_colour, true);
    out << "' stroke-width='";
    out.Int(m_nWidth) << "' ";
    const DashText& dash = DashFor(m_nStyle);
    out.Padded(dash.text, dash.length);
    return out;
}

std::string kvPen::GetSvgStroke() const
{
    return AppendedText([this](TextAppender& text) { text.End(AppendSvgStroke(text.Run())); });
}

void kvPen::Store(CArchive& ar) const
{
    kvColour::Store(ar);
    ar.SerializeClass(RUNTIME_CLASS(kvPen));
    ar << m_nWidth << m_nStyle;
}

// Mirrors the order of Store: colour, class tag, width, then style.
void kvPen::Load(CArchive& ar)
{
    kvColour::Load(ar);
    ar.SerializeClass(RUNTIME_CLASS(kvPen));
    ar >> m_nWidth >> m_nStyle;
}
