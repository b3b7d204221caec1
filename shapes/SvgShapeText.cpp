#include "shapes/SvgShapeText.h"

#include "platform/Archive.h"
#include "platform/Format.h"
#include "platform/MeasuringDC.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

IMPLEMENT_SERIAL(CSvgShapeText, CSvgShape, 4, true)

namespace {

constexpr int kMargin = 2;

// Layout arithmetic is done in 64 bits and brought back into the int32
// coordinate range, so bounds or line counts from a damaged file cannot
// overflow.
std::int32_t Clamp32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

CRect OffsetClamped(const CRect& r, std::int64_t dy)
{
    return { r.left, Clamp32(r.top + dy), r.right, Clamp32(r.bottom + dy) };
}

unsigned TextAlignOf(int justify)
{
    switch (justify) {
    case CSvgShapeText::justifyRight: return TA_RIGHT | TA_TOP;
    case CSvgShapeText::justifyCentre: return TA_CENTER | TA_TOP;
    default: return TA_LEFT | TA_TOP;
    }
}

// Character data of a tspan: only &, < and > are replaced. Control
// characters other than tab, U+FFFE and U+FFFF cannot stand in XML at all
// and are left out (a line never holds a line break).
void AppendCharacterData(TextAppender& out, std::string_view text)
{
    // The runs between characters to escape are copied whole.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        std::size_t length = 1;
        const char c = text[i];
        switch (c) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '\xEF':
            // EF BF BE and EF BF BF: U+FFFE and U+FFFF.
            if (text.size() - i < 3 || text[i + 1] != '\xBF' || (text[i + 2] != '\xBE' && text[i + 2] != '\xBF'))
                continue;
            length = 3;
            break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                continue;
            break; // a control character: nothing in its place
        }
        out << text.substr(start, i - start);
        out << entity;
        start = i + length;
        i += length - 1;
    }
    out << text.substr(start);
}

// Calls take(line) for every line of text, as SplitTextLines splits them.
template <typename Take>
void ForEachTextLine(std::string_view text, Take take)
{
    // Only a carriage return before the line feed is dropped: a text with
    // bare line feeds keeps every character of its lines.
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        std::size_t end = lf;
        if (end > start && text[end - 1] == '\r')
            --end;
        take(text.substr(start, end - start));
        start = lf + 1;
    }
    take(text.substr(start));
}

std::size_t TextLineCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

} // namespace

std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    lines.reserve(TextLineCount(text));
    ForEachTextLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// ---------------------------------------------------------------------------
// CSvgTextLine

int CSvgTextLine::Measure(CDC* dc)
{
    m_nWidth = dc->GetTextExtent(m_strText).cx;
    return m_nWidth;
}

void CSvgTextLine::Draw(CDC* dc, int x, int y) const
{
    const int blanks = static_cast<int>(std::count(m_strText.begin(), m_strText.end(), ' '));
    dc->SetTextJustification(static_cast<int>(blanks * 0.75), blanks);
    dc->TextOut(x, y, m_strText);
}

void CSvgTextLine::AppendSvg(TextAppender& out, int depth, int y, const CSvgShapeText& shape) const
{
    std::int64_t x = shape.GetTextLeft();
    if (shape.GetJustify() == CSvgShapeText::justifyRight)
        x = std::int64_t { shape.GetTextRight() } - m_nWidth;
    else if (shape.GetJustify() == CSvgShapeText::justifyCentre)
        x = (std::int64_t { shape.GetTextLeft() } - m_nWidth + shape.GetTextRight()) / 2;
    TextRun start = out.Line(depth);
    start << "<tspan x='";
    start.Int(x) << "' y='";
    out.End(start.Int(y) << "'>");
    AppendCharacterData(out, m_strText);
    out << std::string_view("</tspan>");
}

std::string CSvgTextLine::GetSvg(int depth, int y, const CSvgShapeText& shape) const
{
    return AppendedText([&](TextAppender& out) { AppendSvg(out, depth, y, shape); });
}

// ---------------------------------------------------------------------------
// CSvgShapeText

CSvgShapeText::CSvgShapeText()
{
    m_brush.SetFilled(false);
    SplitLines();
}

CSvgShapeText::~CSvgShapeText() = default;

void CSvgShapeText::SetTextString(std::string text)
{
    m_strText = std::move(text);
    SplitLines();
}

void CSvgShapeText::SplitLines()
{
    // Straight into the lines, without SplitTextLines' own list: every text
    // of a loaded drawing comes through here.
    m_lines.clear();
    m_lines.reserve(TextLineCount(m_strText));
    ForEachTextLine(m_strText, [this](std::string_view line) { m_lines.emplace_back(std::string(line)); });
    m_bLaidOut = false; // the new lines are not measured yet
}

bool CSvgShapeText::AcceptText(CSvgShapeVisitor& visitor)
{
    return visitor.VisitText(this);
}

CRect CSvgShapeText::GetTextRect() const
{
    return { Clamp32(std::int64_t { m_rcText.left } - kMargin), Clamp32(std::int64_t { m_rcText.top } - kMargin),
             Clamp32(std::int64_t { m_rcText.right } + kMargin), Clamp32(std::int64_t { m_rcText.bottom } + kMargin) };
}

void CSvgShapeText::DrawOutline(CDC*, int x1, int y1, int x2, int y2)
{
    CPoint p1(x1, y1), p2(x2, y2);
    ApplyRelativePosition(p1, p2);
}

void CSvgShapeText::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    // Corners dragged from the right or from below give reversed bounds;
    // the text is laid out in the rectangle they span.
    m_rcBounds = CRect(left, top, right, bottom).Normalized();
    if (m_strText.empty()) {
        m_bLaidOut = false;
        return;
    }
    const int saved = dc->SaveDC();
    const LOGFONT oldFont = dc->SelectFont(m_font.GetCreatedFont());
    const COLORREF oldColour = dc->SetTextColor(m_font.GetColour());
    dc->SetTextAlign(TextAlignOf(m_nJustify));
    LayOut(dc);
    DrawLines(dc);
    dc->SelectFont(oldFont);
    dc->SetTextColor(oldColour);
    dc->RestoreDC(saved);
}

CRect CSvgShapeText::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    if (m_strText.empty())
        return {};
    const CRect b = PlacedRect(x1, y1, x2, y2);
    const LOGFONT& font = m_font.GetCreatedFont();
    const std::int64_t em = font.lfHeight == 0 ? kDefaultFontPixels
                                               : std::min<std::int64_t>(std::llabs(font.lfHeight), kMaxFontPixels);
    const std::int64_t lines = static_cast<std::int64_t>(m_lines.size());
    std::int64_t widest = 0, top = 0, bottom = 0;
    if (IsLayoutCurrent(b)) {
        // The lines as the last layout placed them; the justification's
        // extra adds at most a unit per blank.
        for (const CSvgTextLine& line : m_lines)
            widest = std::max<std::int64_t>(widest, std::int64_t { line.GetWidth() } + static_cast<std::int64_t>(line.GetTextString().size()));
        top = m_rcText.top;
        bottom = top + lines * m_nLineHeight;
    } else {
        // Not laid out for these bounds: as far as any glyphs of the font
        // can reach (a byte at most 1.25 em wide, a line at most 2 em high),
        // the block at the top, the middle or the bottom.
        for (const CSvgTextLine& line : m_lines)
            widest = std::max<std::int64_t>(widest, static_cast<std::int64_t>(line.GetTextString().size()));
        widest = widest * em * 5 / 4;
        const std::int64_t height = lines * em * 2;
        top = std::min<std::int64_t>(b.top, std::int64_t { b.bottom } - kMargin - height);
        bottom = std::max<std::int64_t>(b.bottom, std::int64_t { b.top } + kMargin + height);
    }
    std::int64_t left = 0, right = 0;
    switch (m_nJustify) {
    case justifyLeft: left = std::int64_t { b.left } + kMargin; right = left + widest; break;
    case justifyRight: right = std::int64_t { b.right } - kMargin; left = right - widest; break;
    default: {
        const std::int64_t centre = (std::int64_t { b.left } + b.right) / 2;
        left = centre - widest / 2 - 1;
        right = centre + widest / 2 + 1;
        break;
    }
    }
    // Overhanging and smoothed glyph edges.
    const std::int64_t overhang = em / 2 + 2;
    return { Clamp32(std::min<std::int64_t>(left, b.left) - overhang), Clamp32(std::min<std::int64_t>(top, b.top) - overhang),
             Clamp32(std::max<std::int64_t>(right, b.right) + overhang),
             Clamp32(std::max<std::int64_t>(bottom, b.bottom) + overhang) };
}

void CSvgShapeText::LayOut(CDC* dc)
{
    const TEXTMETRIC tm = dc->GetTextMetrics();
    m_nLineHeight = Clamp32(std::int64_t { tm.tmHeight } + tm.tmExternalLeading);
    m_nDescent = tm.tmDescent;

    const CRect& b = m_rcBounds;
    m_rcText = CRect(Clamp32(std::int64_t { b.left } + kMargin), Clamp32(std::int64_t { b.top } + kMargin),
                     Clamp32(std::int64_t { b.right } - kMargin), Clamp32(std::int64_t { b.bottom } - kMargin))
                   .Normalized();
    for (CSvgTextLine& line : m_lines)
        line.Measure(dc);
    m_rcText.bottom =
        Clamp32(std::int64_t { m_rcText.top } + static_cast<std::int64_t>(m_lines.size()) * m_nLineHeight);

    const std::int64_t boundsHeight = std::int64_t { b.bottom } - b.top;
    const std::int64_t textHeight = std::int64_t { m_rcText.bottom } - m_rcText.top;
    if (m_nVAlign == alignMiddle) {
        // A block taller than the bounds stays at the top margin.
        const std::int64_t e = (boundsHeight - textHeight) / 2;
        if (e > 0)
            m_rcText = OffsetClamped(m_rcText, e - m_nDescent);
    } else if (m_nVAlign == alignBottom) {
        m_rcText = OffsetClamped(m_rcText, std::int64_t { b.bottom } - kMargin - m_rcText.bottom);
    }

    m_bLaidOut = true;
    m_layoutFont = m_font.GetCreatedFont();
    m_nLayoutVAlign = m_nVAlign;
}

void CSvgShapeText::DrawLines(CDC* dc) const
{
    dc->SetBkMode(TRANSPARENT);
    int x = m_rcText.left;
    if (m_nJustify == justifyRight)
        x = m_rcText.right;
    else if (m_nJustify == justifyCentre)
        x = static_cast<int>((std::int64_t { m_rcText.left } + m_rcText.right) / 2);
    std::int64_t y = m_rcText.top;
    for (const CSvgTextLine& line : m_lines) {
        line.Draw(dc, x, Clamp32(y));
        y += m_nLineHeight;
    }
}

bool CSvgShapeText::IsLayoutCurrent(const CRect& bounds) const
{
    return m_bLaidOut && m_rcBounds == bounds.Normalized() && m_layoutFont == m_font.GetCreatedFont()
        && m_nLayoutVAlign == m_nVAlign;
}

void CSvgShapeText::LayOutForSvg(const CRect& bounds)
{
    std::unique_ptr<CDC> dc = CreateMeasuringDC();
    m_rcBounds = bounds.Normalized();
    dc->SelectFont(m_font.GetCreatedFont());
    LayOut(dc.get());
}

void CSvgShapeText::AppendSvg(TextAppender& out, int left, int top, int right, int bottom, int depth)
{
    if (m_strText.empty())
        return;
    // The SVG is written from the last screen layout, so that it places the
    // lines where the view shows them. That layout is stale when the shape
    // was never drawn (a loaded or pasted drawing, a command-line export),
    // or when its bounds, text, font or vertical alignment changed since it
    // was last painted (a move or an edit not yet repainted); then the text
    // is laid out afresh for the bounds given here on a measuring surface
    // with the same fonts, which gives what the next paint would.
    const CRect bounds(left, top, right, bottom);
    if (!IsLayoutCurrent(bounds))
        LayOutForSvg(bounds);

    const std::int64_t lines = static_cast<std::int64_t>(m_lines.size());
    std::int64_t y = std::int64_t { m_rcText.bottom } - std::int64_t { m_nLineHeight } * (lines - 1) - m_nDescent;
    out.Indent(depth) << std::string_view("<text ");
    m_font.AppendSvgStyle(out);
    out << '>';
    for (const CSvgTextLine& line : m_lines) {
        line.AppendSvg(out, depth + 1, Clamp32(y), *this);
        y += m_nLineHeight;
    }
    out.Indent(depth);
    out << "</text>";
}

void CSvgShapeText::Store(CArchive& ar) const
{
    CSvgShape::Store(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgShapeText));
    m_font.Store(ar);
    ar << m_strText << m_nJustify << m_nVAlign;
}

void CSvgShapeText::Load(CArchive& ar)
{
    CSvgShape::Load(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgShapeText));
    // A damaged font is reported and passed over inside its own Load; the
    // text reads on after it.
    m_font.Load(ar);
    ar >> m_strText >> m_nJustify >> m_nVAlign;
    SplitLines();
}
