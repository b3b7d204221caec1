/*
 * Turns each drawing call into one line of text and, where the call changes state, puts the new
 * value into m_state and hands the old one back, so a caller can restore it later. The helpers in
 * the unnamed namespace build the text. A call is logged before it is judged, so one that returns
 * false or 0 still shows in the log. SaveDC copies the whole of m_state, while the open-path flag
 * and the log stay outside what RestoreDC brings back. Text sizes come from m_metrics alone,
 * whatever font is selected.
 */
#include "support/RecordingDC.h"

#include "platform/MeasuringDC.h"

#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

void AppendInts(std::string& out, std::initializer_list<int> values)
{
    bool first = true;
    for (int v : values) {
        if (!first)
            out += ',';
        first = false;
        AppendInt(out, v);
    }
}

std::string Call(const char* name, std::initializer_list<int> values)
{
    std::string line = name;
    line += '(';
    AppendInts(line, values);
    line += ')';
    return line;
}

// The points (1,2) and (3,4) become "1,2 3,4". With a count of zero nothing is read, so an empty
// region may pass whatever data() gives.
void AppendPoints(std::string& out, const CPoint* points, int count)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ' ';
        AppendInt(out, points[i].x);
        out += ',';
        AppendInt(out, points[i].y);
    }
}

// Only the quote and the backslash are escaped. A line break in the text goes in as it is, so one
// log entry can span several printed lines.
void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

// UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so C3 A9 counts once: C3 & C0
// is C0, A9 & C0 is 80.
int CountCodePoints(std::string_view text)
{
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

int ToInt(double v)
{
    // Halves round away from zero. The clamp has to come before the cast, because converting a
    // double outside the range of int is undefined.
    return static_cast<int>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

// Where the radial from the centre of r through (x, y) meets the ellipse
// inscribed in r.
CPoint RadialPoint(const CRect& box, int x, int y)
{
    const CRect r = box.Normalized();
    // In doubles: the sums and spans of huge rectangles overflow an int.
    const double left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    const double dx = x - cx, dy = y - cy;
    // A flat box or a point on the centre would divide by zero below, so the right middle of the
    // box stands in.
    if (rx <= 0 || ry <= 0 || (dx == 0 && dy == 0))
        return { ToInt(cx + rx), ToInt(cy) };
    // The scale s puts the point on the ellipse. For the box 0,0,100,50 and the point (200,25), dx
    // is 150 and rx is 50, so s is 1/3 and the result is (100,25).
    const double s = 1.0 / std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
    return { ToInt(cx + dx * s), ToInt(cy + dy * s) };
}

} // namespace

// Keep the opening bracket in the prefix: "Arc" also counts the "ArcTo(" lines, "Arc(" does not.
// An empty prefix counts every line.
std::size_t CRecordingDC::CountCalls(std::string_view prefix) const
{
    std::size_t n = 0;
    for (const std::string& line : m_calls)
        if (std::string_view(line).starts_with(prefix))
            ++n;
    return n;
}

// To find the next match, pass the last index plus one, but test for npos first: npos + 1 wraps to
// 0 and the search would start over.
std::size_t CRecordingDC::FindCall(std::string_view prefix, std::size_t from) const
{
    for (std::size_t i = from; i < m_calls.size(); ++i)
        if (std::string_view(m_calls[i]).starts_with(prefix))
            return i;
    return npos;
}

std::vector<std::string> CRecordingDC::CallsWithPrefix(std::string_view prefix) const
{
    std::vector<std::string> lines;
    for (const std::string& line : m_calls)
        if (std::string_view(line).starts_with(prefix))
            lines.push_back(line);
    return lines;
}

std::string CRecordingDC::ColourText(COLORREF colour)
{
    return Format("#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The colour of a hollow brush is left out, so two hollow brushes read the same whatever colours
// they hold.
std::string CRecordingDC::BrushText(const LOGBRUSH& brush)
{
    return brush.hollow ? std::string("null") : ColourText(brush.colour);
}

// A combined region calls this again for both its parts, which nests the text, as in
// "Subtract(Rect(0,0,9,9),Ellipse(2,2,7,7))".
std::string CRecordingDC::RegionText(const CRgn& region)
{
    const CRect& r = region.GetRect();
    switch (region.GetKind()) {
    case CRgn::Kind::empty:
        return "Empty()";
    case CRgn::Kind::rect:
        return Call("Rect", { r.left, r.top, r.right, r.bottom });
    case CRgn::Kind::ellipse:
        return Call("Ellipse", { r.left, r.top, r.right, r.bottom });
    case CRgn::Kind::polygon: {
        std::string text = "Polygon(";
        AppendPoints(text, region.GetPoints().data(), static_cast<int>(region.GetPoints().size()));
        return text + ')';
    }
    case CRgn::Kind::combined:
        break;
    }
    const char* name = "Unite";
    switch (region.GetCombine()) {
    case CRgn::Combine::unite: name = "Unite"; break;
    case CRgn::Combine::intersect: name = "Intersect"; break;
    case CRgn::Combine::subtract: name = "Subtract"; break;
    case CRgn::Combine::exclusiveOr: name = "Xor"; break;
    }
    return std::string(name) + '(' + RegionText(region.First()) + ',' + RegionText(region.Second()) + ')';
}

void CRecordingDC::LogPoints(const char* name, const CPoint* points, int count)
{
    std::string line = name;
    line += '(';
    // Null points or a count below one still leave a line, with empty brackets.
    if (points && count > 0)
        AppendPoints(line, points, count);
    line += ')';
    Log(std::move(line));
}

void CRecordingDC::LogArc(const char* name, int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    Log(Call(name, { l, t, r, b, x3, y3, x4, y4 }));
}

LOGPEN CRecordingDC::SelectPen(const LOGPEN& pen)
{
    Log("SelectPen(" + std::to_string(pen.style) + ',' + std::to_string(pen.width) + ',' + ColourText(pen.colour) + ')');
    return std::exchange(m_state.pen, pen);
}

LOGBRUSH CRecordingDC::SelectBrush(const LOGBRUSH& brush)
{
    Log("SelectBrush(" + BrushText(brush) + ')');
    return std::exchange(m_state.brush, brush);
}

LOGFONT CRecordingDC::SelectFont(const LOGFONT& font)
{
    std::string line = "SelectFont(";
    AppendQuoted(line, font.FaceName());
    line += ',';
    AppendInts(line, { font.lfHeight, font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut });
    line += ')';
    Log(std::move(line));
    return std::exchange(m_state.font, font);
}

int CRecordingDC::SetROP2(int mode)
{
    Log(Call("SetROP2", { mode }));
    return std::exchange(m_state.rop, mode);
}

COLORREF CRecordingDC::SetTextColor(COLORREF colour)
{
    Log("SetTextColor(" + ColourText(colour) + ')');
    return std::exchange(m_state.textColour, colour);
}

COLORREF CRecordingDC::SetBkColor(COLORREF colour)
{
    Log("SetBkColor(" + ColourText(colour) + ')');
    return std::exchange(m_state.bkColour, colour);
}

int CRecordingDC::SetBkMode(int mode)
{
    Log(Call("SetBkMode", { mode }));
    return std::exchange(m_state.bkMode, mode);
}

unsigned CRecordingDC::SetTextAlign(unsigned flags)
{
    // The cast is needed because a braced list of int rejects an unsigned variable as a narrowing
    // conversion.
    Log(Call("SetTextAlign", { static_cast<int>(flags) }));
    return std::exchange(m_state.textAlign, flags);
}

int CRecordingDC::SetArcDirection(int direction)
{
    Log(Call("SetArcDirection", { direction }));
    // An unknown direction is logged and answered with 0, and the current direction stays.
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE)
        return 0;
    return std::exchange(m_state.arcDirection, direction);
}

int CRecordingDC::SaveDC()
{
    Log("SaveDC()");
    m_saved.push_back(m_state);
    // The depth after the push is the index RestoreDC takes, so the first save gives 1 and 0 is
    // never a valid index.
    return static_cast<int>(m_saved.size());
}

bool CRecordingDC::RestoreDC(int saved)
{
    Log(Call("RestoreDC", { saved }));
    const int depth = static_cast<int>(m_saved.size());
    // Negative: relative to the latest save; positive: the index SaveDC gave.
    const int index = saved < 0 ? depth + 1 + saved : saved;
    // With three saves, -1 gives index 3, -3 gives 1 and -4 gives 0, which is refused. A refusal
    // leaves the state and the stack as they were.
    if (saved == 0 || index < 1 || index > depth)
        return false;
    // Copy first, then shrink, since the resize destroys the saved entry. It also drops every
    // later save: RestoreDC(1) at depth 3 leaves the stack empty.
    m_state = m_saved[static_cast<std::size_t>(index - 1)];
    m_saved.resize(static_cast<std::size_t>(index - 1));
    return true;
}

CPoint CRecordingDC::MoveTo(int x, int y)
{
    Log(Call("MoveTo", { x, y }));
    return std::exchange(m_state.position, CPoint(x, y));
}

bool CRecordingDC::LineTo(int x, int y)
{
    Log(Call("LineTo", { x, y }));
    m_state.position = { x, y };
    return true;
}

bool CRecordingDC::Rectangle(int l, int t, int r, int b)
{
    Log(Call("Rectangle", { l, t, r, b }));
    return true;
}

bool CRecordingDC::RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight)
{
    Log(Call("RoundRect", { l, t, r, b, ellipseWidth, ellipseHeight }));
    return true;
}

bool CRecordingDC::Ellipse(int l, int t, int r, int b)
{
    Log(Call("Ellipse", { l, t, r, b }));
    return true;
}

bool CRecordingDC::Polygon(const CPoint* points, int count)
{
    LogPoints("Polygon", points, count);
    return points && count >= 2;
}

bool CRecordingDC::Polyline(const CPoint* points, int count)
{
    LogPoints("Polyline", points, count);
    return points && count >= 2;
}

bool CRecordingDC::PolyBezier(const CPoint* points, int count)
{
    LogPoints("PolyBezier", points, count);
    // One starting point and three more for each curve: 4, 7 or 10 points pass. The current
    // position is neither used nor moved.
    return points && count >= 4 && (count - 1) % 3 == 0;
}

bool CRecordingDC::PolyBezierTo(const CPoint* points, int count)
{
    LogPoints("PolyBezierTo", points, count);
    // The first curve starts at the current position, so the count is a multiple of three: 3 or 6
    // pass, 4 does not. A refused call leaves the position alone.
    if (!points || count < 3 || count % 3 != 0)
        return false;
    m_state.position = points[count - 1];
    return true;
}

bool CRecordingDC::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    LogArc("Arc", l, t, r, b, x3, y3, x4, y4);
    return true;
}

bool CRecordingDC::ArcTo(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    LogArc("ArcTo", l, t, r, b, x3, y3, x4, y4);
    // The arc ends where the radial through (x4, y4) meets the ellipse, which is seldom (x4, y4)
    // itself. Arc and Chord leave the position as it was.
    m_state.position = RadialPoint(CRect(l, t, r, b), x4, y4);
    return true;
}

bool CRecordingDC::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    LogArc("Chord", l, t, r, b, x3, y3, x4, y4);
    return true;
}

bool CRecordingDC::BeginPath()
{
    Log("BeginPath()");
    m_inPath = true;
    return true;
}

bool CRecordingDC::EndPath()
{
    Log("EndPath()");
    // Read the flag before clearing it: the result tells whether a path was open, so a second
    // EndPath in a row returns false.
    const bool wasOpen = m_inPath;
    m_inPath = false;
    return wasOpen;
}

bool CRecordingDC::CloseFigure()
{
    Log("CloseFigure()");
    return m_inPath;
}

bool CRecordingDC::StrokePath()
{
    Log("StrokePath()");
    // Refused while a path is still open, so EndPath has to come first. FillPath and
    // StrokeAndFillPath keep the same rule, and CloseFigure the opposite one.
    return !m_inPath;
}

bool CRecordingDC::FillPath()
{
    Log("FillPath()");
    return !m_inPath;
}

bool CRecordingDC::StrokeAndFillPath()
{
    Log("StrokeAndFillPath()");
    return !m_inPath;
}

bool CRecordingDC::FillRgn(const CRgn& region, const LOGBRUSH& brush)
{
    Log("FillRgn(" + RegionText(region) + ',' + BrushText(brush) + ')');
    return true;
}

void CRecordingDC::FillSolidRect(const CRect& r, COLORREF colour)
{
    std::string line = "FillSolidRect(";
    AppendInts(line, { r.left, r.top, r.right, r.bottom });
    line += ',' + ColourText(colour) + ')';
    Log(std::move(line));
}

bool CRecordingDC::TextOut(int x, int y, std::string_view text)
{
    std::string line = "TextOut(";
    AppendInts(line, { x, y });
    line += ',';
    AppendQuoted(line, text);
    line += ')';
    Log(std::move(line));
    return true;
}

bool CRecordingDC::SetTextJustification(int extra, int breakCount)
{
    Log(Call("SetTextJustification", { extra, breakCount }));
    m_state.justifyExtra = extra;
    m_state.justifyBreaks = breakCount;
    return true;
}

CSize CRecordingDC::GetTextExtent(std::string_view text) const
{
    // With the default metrics a text of two code points measures 14 by 15, however many bytes it
    // has. Empty text has no width but the full height, and justification adds nothing.
    return { m_metrics.charWidth * CountCodePoints(text), m_metrics.tmHeight };
}

TEXTMETRIC CRecordingDC::GetTextMetrics() const
{
    TEXTMETRIC tm;
    tm.tmHeight = m_metrics.tmHeight;
    tm.tmAscent = m_metrics.tmAscent;
    tm.tmDescent = m_metrics.tmDescent;
    tm.tmInternalLeading = 0;
    tm.tmExternalLeading = m_metrics.tmExternalLeading;
    tm.tmAveCharWidth = m_metrics.charWidth;
    return tm;
}

CPoint CRecordingDC::SetViewportOrg(int x, int y)
{
    Log(Call("SetViewportOrg", { x, y }));
    return std::exchange(m_state.viewportOrg, CPoint(x, y));
}

void InstallRecordingMeasuringDC()
{
    // Each call of the factory makes a new surface with the default metrics and a log of its own,
    // so SetFixedMetrics on another surface does not change what is measured here.
    SetMeasuringDCFactory([]() -> std::unique_ptr<CDC> { return std::make_unique<CRecordingDC>(); });
}
