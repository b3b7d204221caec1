// The PDF surface's operators: colours, the pen's stroke settings and
// paths, each setting written only when it changes.
#include "app/picture/HpdfDC.h"

#include "app/picture/HpdfContent.h"

#include <QPainterPath>

#include <algorithm>
#include <span>
#include <string_view>

namespace {

bool IsStyled(int style)
{
    return style >= PS_DASH && style <= PS_DASHDOTDOT;
}

} // namespace

// GDI's cosmetic dash patterns, in units (one unit is a pixel at 96 dpi),
// and the SVG's stroke-dasharray of every wider styled pen.
std::span<const double> CHpdfDC::Dashes(int style, bool cosmetic)
{
    static constexpr double dash[] = { 18, 6 }, dot[] = { 3, 3 }, dashDot[] = { 9, 6, 3, 6 },
                            dashDotDot[] = { 9, 3, 3, 3, 3, 3 };
    static constexpr double svgDash[] = { 24, 8 }, svgDot[] = { 4, 4 }, svgDashDot[] = { 12, 6, 4, 6 },
                            svgDashDotDot[] = { 12, 4, 4, 4, 4, 4 };
    switch (style) {
    case PS_DASH: return cosmetic ? std::span<const double>(dash) : svgDash;
    case PS_DOT: return cosmetic ? std::span<const double>(dot) : svgDot;
    case PS_DASHDOT: return cosmetic ? std::span<const double>(dashDot) : svgDashDot;
    case PS_DASHDOTDOT: return cosmetic ? std::span<const double>(dashDotDot) : svgDashDotDot;
    default: return { };
    }
}

void CHpdfDC::WriteDash(std::span<const double> lengths, double phase)
{
    m_content << "[";
    for (const double length : lengths)
        m_content << length;
    m_content << "]" << phase << "d\n";
}

void CHpdfDC::WriteColour(COLORREF colour, const char* op)
{
    m_content.Component(GetRValue(colour));
    m_content.Component(GetGValue(colour));
    m_content.Component(GetBValue(colour));
    m_content << op;
}

void CHpdfDC::SetFill(COLORREF colour)
{
    colour &= 0x00FFFFFF;
    if (m_pageState.fill == colour)
        return;
    m_pageState.fill = colour;
    WriteColour(colour, "rg\n");
}

void CHpdfDC::SetStroke(const LOGPEN& pen)
{
    const COLORREF colour = pen.colour & 0x00FFFFFF;
    if (m_pageState.stroke != colour) {
        m_pageState.stroke = colour;
        WriteColour(colour, "RG\n");
    }
    // The thinnest pens are the device's thinnest lines (width 0), as Qt's
    // cosmetic pens are on a PDF page; one unit is one pixel here.
    const bool cosmetic = pen.width <= 1;
    const double width = cosmetic ? 0 : std::min(pen.width, kMaxPenWidth);
    if (m_pageState.width != width) {
        m_pageState.width = width;
        m_content << width << "w\n";
    }
    const bool styled = IsStyled(pen.style);
    // Dashes are cut square; thin lines are too; wide solid lines have
    // round ends and joins.
    const int cap = styled || cosmetic ? 0 : 1;
    const int join = styled || cosmetic ? 0 : 1;
    if (m_pageState.cap != cap) {
        m_pageState.cap = cap;
        m_content << cap << "J\n";
    }
    if (m_pageState.join != join) {
        m_pageState.join = join;
        m_content << join << "j\n";
    }
    const int dashStyle = styled ? pen.style : PS_SOLID;
    if (m_pageState.dashStyle != dashStyle || (styled && m_pageState.dashCosmetic != cosmetic)) {
        m_pageState.dashStyle = dashStyle;
        m_pageState.dashCosmetic = cosmetic;
        WriteDash(Dashes(dashStyle, cosmetic), 0);
    }
}

void CHpdfDC::WritePath(const Path& path)
{
    std::size_t at = 0;
    const double* xy = path.xy.data();
    for (const Path::Op op : path.ops) {
        switch (op) {
        case Path::Op::move:
            m_content << xy[at] << xy[at + 1] << "m\n";
            at += 2;
            break;
        case Path::Op::line:
            m_content << xy[at] << xy[at + 1] << "l\n";
            at += 2;
            break;
        case Path::Op::cubic:
            m_content << xy[at] << xy[at + 1] << xy[at + 2] << xy[at + 3] << xy[at + 4] << xy[at + 5] << "c\n";
            at += 6;
            break;
        case Path::Op::close:
            m_content << "h\n";
            break;
        case Path::Op::rect:
            m_content << xy[at] << xy[at + 1] << xy[at + 2] << xy[at + 3] << "re\n";
            at += 4;
            break;
        }
    }
}

void CHpdfDC::WriteQtPath(const QPainterPath& path, double dx, double dy)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            m_content << e.x + dx << e.y + dy << "m\n";
            break;
        case QPainterPath::LineToElement:
            m_content << e.x + dx << e.y + dy << "l\n";
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 < path.elementCount()) {
                const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
                m_content << e.x + dx << e.y + dy << c2.x + dx << c2.y + dy << end.x + dx << end.y + dy << "c\n";
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

void CHpdfDC::DrawFigure(const Path& path, Paint paint)
{
    const bool stroke = paint != Paint::fill && m_state.pen.style != PS_NULL;
    const bool fill = paint != Paint::stroke && !m_state.brush.hollow;
    if ((!stroke && !fill) || path.Empty())
        return;
    if (fill)
        SetFill(m_state.brush.colour);
    if (stroke)
        SetStroke(m_state.pen);
    if (stroke && IsStyled(m_state.pen.style) && ReachesFarBeyondPage(path)) {
        if (fill) {
            WritePath(path);
            m_content << "f*\n";
        }
        WriteDashedOnPage(path);
        return;
    }
    WritePath(path);
    // Filled first and outlined over it, as the screen paints; the fill
    // rule is even-odd, as the Qt surface's paths have it.
    m_content << (fill && stroke ? "B*\n" : fill ? "f*\n" : "S\n");
}

