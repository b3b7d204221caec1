#include "model/kvBrush.h"

#include "platform/Archive.h"
#include "platform/Format.h"

IMPLEMENT_SERIAL(kvBrush, CObject, 4, true)

void kvBrush::CopyStyle(const kvBrush& other)
{
    m_colour = other.m_colour;
    m_bFilled = other.m_bFilled;
    m_nReserved = other.m_nReserved;
}

void kvBrush::Select(CDC* dc)
{
    m_previous = dc->SelectBrush(m_bFilled ? LOGBRUSH { false, m_colour } : kNullBrush);
    m_bSelected = true;
}

void kvBrush::Unselect(CDC* dc)
{
    if (m_bSelected) {
        dc->SelectBrush(m_previous);
        m_bSelected = false;
    }
}

TextRun kvBrush::AppendSvgFill(TextRun out) const
{
    out << "fill='";
    const bool filled = m_bFilled != 0;
    if (filled & (m_colour > 0x00FFFFFF)) {
        out = AppendSvgColour(out, m_colour, true);
        return out << '\'';
    }
    // Filled shapes and hollow ones come in no order a branch could learn:
    // both endings are made, and a mask picks one (a plain ?: here is
    // compiled to a jump).
    static constexpr std::uint64_t kNone = colour_detail::TextWord("none'");
    const std::uint64_t colour = colour_detail::HashColourWord(m_colour & 0x00FFFFFF) | colour_detail::ByteAt('\'', 7);
    const std::uint64_t pickColour = 0 - std::uint64_t { filled };
    return out.Word((colour & pickColour) | (kNone & ~pickColour), 5 + 3 * std::size_t { filled });
}

std::string kvBrush::GetSvgFill() const
{
    return AppendedText([this](TextAppender& text) { text.End(AppendSvgFill(text.Run())); });
}

void kvBrush::Store(CArchive& ar) const
{
    kvColour::Store(ar);
    ar.SerializeClass(RUNTIME_CLASS(kvBrush));
    ar << m_nReserved << m_bFilled;
}

void kvBrush::Load(CArchive& ar)
{
    kvColour::Load(ar);
    ar.SerializeClass(RUNTIME_CLASS(kvBrush));
    // Records of schema 0 carry no reserved word.
    if (ar.GetObjectSchema() != 0)
        ar >> m_nReserved;
    ar >> m_bFilled;
}
