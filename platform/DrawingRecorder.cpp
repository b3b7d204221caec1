/*
 * Records drawing calls as a flat list of commands and later plays them back, wholly or in part,
 * on another surface. Each call that changes state is stored and also passed to a measuring
 * surface, so the pen, font, origin and current position known there match that point in the
 * recording. Those answers give each painting command a box in device coordinates that is meant to
 * cover all it may paint. Replay compares the boxes with a band: what misses it is not painted,
 * but its effect on state and current position is still applied, so later commands find the
 * surface as they expect. A path, from BeginPath to the call that paints it, has one box and is
 * played or skipped as a unit.
 */
#include "platform/DrawingRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Room beyond a figure's points for what its pen adds: half the widest pen
// a device draws (kMaxPenWidth), mitred corners, and rounding.
constexpr std::int64_t kSlack = 4;

// Adds the full pen width on each side although a straight edge needs half of it; the other half
// is room for mitred corners. Width 10 gives 14; width 0, the thinnest line, counts as 1 and gives
// 5.
std::int64_t PenMargin(const LOGPEN& pen)
{
    const std::int64_t width = std::clamp<std::int64_t>(pen.width, 1, std::int64_t { kMaxPenWidth });
    return width + kSlack;
}

// Saturates instead of wrapping: 2147483647 plus a margin of 5 stays 2147483647, where a wrapped
// value would turn negative and make the box miss every band.
std::int32_t Clamp32(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// An empty rectangle is the neutral element, so a box can be gathered from {} without pulling the
// origin (0, 0) into it.
CRect Unite(const CRect& a, const CRect& b)
{
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom) };
}

// Right and bottom edges are excluded, so rectangles that merely touch do not meet: spans 0 to 10
// and 10 to 20 fail at 10 < 10.
bool Meets(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The logical box a region's fill stays in.
CRect RegionBox(const CRgn& region)
{
    switch (region.GetKind()) {
    case CRgn::Kind::empty:
        return {};
    case CRgn::Kind::rect:
    case CRgn::Kind::ellipse:
        return region.GetRect().Normalized();
    case CRgn::Kind::polygon: {
        CRect box;
        bool first = true;
        // The first point seeds the box. Starting from the zero rectangle would stretch it to the
        // origin: (50, 50) and (80, 60) must give 50, 50, 80, 60 and not 0, 0, 80, 60.
        for (const CPoint& p : region.GetPoints()) {
            if (first) {
                box = { p.x, p.y, p.x, p.y };
                first = false;
            }
            box = { std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                    std::max(box.bottom, p.y) };
        }
        return box;
    }
    case CRgn::Kind::combined:
        // The union holds the result of each set operation; for an intersection or a difference it
        // may be larger than needed, which costs a needless playback but loses nothing.
        return Unite(RegionBox(region.First()), RegionBox(region.Second()));
    }
    return {};
}

} // namespace

// Takes ownership of the measuring surface. It is used without a check by nearly every call, so it
// must not be null.
CDrawingRecorder::CDrawingRecorder(std::unique_ptr<CDC> measurer) : m_measurer(std::move(measurer)) { }

CDrawingRecorder::~CDrawingRecorder() = default;

// All arguments share one array, and a command keeps its start index and count rather than a
// pointer, because the array may move as it grows. With 12 integers stored, a rectangle gets first
// 12 and count 4.
void CDrawingRecorder::Record(Op op, std::initializer_list<int> args)
{
    Command c;
    c.op = op;
    c.first = static_cast<std::uint32_t>(m_args.size());
    c.count = static_cast<std::uint32_t>(args.size());
    m_args.insert(m_args.end(), args);
    m_commands.push_back(c);
}

void CDrawingRecorder::RecordPainting(Op op, std::initializer_list<int> args, const CRect& area)
{
    Record(op, args);
    Place(m_commands.back(), area);
}

// Stores points as x, y pairs, so count in the command is the number of integers: 3 points give 6.
// Play and Skip rely on that. The callers have already refused null pointers and counts that are
// too small.
void CDrawingRecorder::RecordPoints(Op op, const CPoint* points, int count, const CRect& area)
{
    Command c;
    c.op = op;
    c.first = static_cast<std::uint32_t>(m_args.size());
    c.count = static_cast<std::uint32_t>(count) * 2;
    for (int i = 0; i < count; ++i) {
        m_args.push_back(points[i].x);
        m_args.push_back(points[i].y);
    }
    Place(c, area);
    m_commands.push_back(c);
}

// A command left with paints false is played whatever the band, which is what a figure within a
// path needs: once its bracket is played, no part of it may be missing.
void CDrawingRecorder::Place(Command& c, const CRect& area)
{
    // Inside a path bracket a figure only adds to the path; the bracket is
    // played or skipped whole.
    if (m_inPath) {
        m_pathArea = Unite(m_pathArea, area);
        return;
    }
    c.paints = true;
    c.area = area;
}

// Turns a logical box into device coordinates with the origin valid at this moment, so a later
// SetViewportOrg does not disturb boxes already stored. Corners may come in either order, and sums
// are made in 64 bits before clamping. The extra 1 makes up for the excluded right and bottom
// edges: 10 to 20 with origin 5 and margin 5 becomes 10 to 31.
CRect CDrawingRecorder::DeviceArea(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                                   std::int64_t margin) const
{
    const CPoint origin = m_measurer->GetViewportOrg();
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    return { Clamp32(l + origin.x - margin), Clamp32(t + origin.y - margin), Clamp32(r + origin.x + margin + 1),
             Clamp32(b + origin.y + margin + 1) };
}

// Uses the pen selected at the time of the call, as the measuring surface reports it.
CRect CDrawingRecorder::FigureArea(int l, int t, int r, int b) const
{
    return DeviceArea(l, t, r, b, PenMargin(m_measurer->GetCurrentPen()));
}

CRect CDrawingRecorder::FigureArea(const CPoint* points, int count) const
{
    if (!points || count <= 0)
        return {};
    std::int64_t l = points[0].x, t = points[0].y, r = l, b = t;
    for (int i = 1; i < count; ++i) {
        l = std::min<std::int64_t>(l, points[i].x);
        r = std::max<std::int64_t>(r, points[i].x);
        t = std::min<std::int64_t>(t, points[i].y);
        b = std::max<std::int64_t>(b, points[i].y);
    }
    return DeviceArea(l, t, r, b, PenMargin(m_measurer->GetCurrentPen()));
}

// State: recorded, and followed by the measuring surface, whose answers
// are the ones a painting surface gives.

LOGPEN CDrawingRecorder::SelectPen(const LOGPEN& pen)
{
    Record(Op::selectPen, { pen.style, pen.width, static_cast<int>(pen.colour) });
    return m_measurer->SelectPen(pen);
}

LOGBRUSH CDrawingRecorder::SelectBrush(const LOGBRUSH& brush)
{
    Record(Op::selectBrush, { brush.hollow ? 1 : 0, static_cast<int>(brush.colour) });
    return m_measurer->SelectBrush(brush);
}

LOGFONT CDrawingRecorder::SelectFont(const LOGFONT& font)
{
    // The index is taken before the font is appended, so it names the entry added on the next
    // line. Regions and texts are stored in the same way.
    Record(Op::selectFont, { static_cast<int>(m_fonts.size()) });
    m_fonts.push_back(font);
    return m_measurer->SelectFont(font);
}

LOGPEN CDrawingRecorder::GetCurrentPen() const
{
    return m_measurer->GetCurrentPen();
}

LOGBRUSH CDrawingRecorder::GetCurrentBrush() const
{
    return m_measurer->GetCurrentBrush();
}

int CDrawingRecorder::SetROP2(int mode)
{
    Record(Op::setRop2, { mode });
    return m_measurer->SetROP2(mode);
}

COLORREF CDrawingRecorder::SetTextColor(COLORREF colour)
{
    Record(Op::setTextColor, { static_cast<int>(colour) });
    return m_measurer->SetTextColor(colour);
}

COLORREF CDrawingRecorder::SetBkColor(COLORREF colour)
{
    Record(Op::setBkColor, { static_cast<int>(colour) });
    return m_measurer->SetBkColor(colour);
}

int CDrawingRecorder::SetBkMode(int mode)
{
    Record(Op::setBkMode, { mode });
    return m_measurer->SetBkMode(mode);
}

unsigned CDrawingRecorder::SetTextAlign(unsigned flags)
{
    Record(Op::setTextAlign, { static_cast<int>(flags) });
    return m_measurer->SetTextAlign(flags);
}

int CDrawingRecorder::SetArcDirection(int direction)
{
    Record(Op::setArcDirection, { direction });
    return m_measurer->SetArcDirection(direction);
}

int CDrawingRecorder::SaveDC()
{
    Record(Op::saveDC, {});
    return m_measurer->SaveDC();
}

bool CDrawingRecorder::RestoreDC(int saved)
{
    // The index is recorded as given. -1 works on any surface, but a positive index fits only when
    // the playing surface starts with as many saves as the measuring one had.
    Record(Op::restoreDC, { saved });
    return m_measurer->RestoreDC(saved);
}

bool CDrawingRecorder::SetTextJustification(int extra, int breakCount)
{
    Record(Op::setTextJustification, { extra, breakCount });
    return m_measurer->SetTextJustification(extra, breakCount);
}

CSize CDrawingRecorder::GetTextExtent(std::string_view text) const
{
    return m_measurer->GetTextExtent(text);
}

TEXTMETRIC CDrawingRecorder::GetTextMetrics() const
{
    return m_measurer->GetTextMetrics();
}

CPoint CDrawingRecorder::SetViewportOrg(int x, int y)
{
    // Recorded as an absolute origin. Boxes computed from here on use the new one, because
    // DeviceArea asks the measuring surface.
    Record(Op::setViewportOrg, { x, y });
    return m_measurer->SetViewportOrg(x, y);
}

CPoint CDrawingRecorder::GetViewportOrg() const
{
    return m_measurer->GetViewportOrg();
}

// Lines and figures. The measuring surface keeps the current position: a
// line moves it as MoveTo would, and reports where it was.

CPoint CDrawingRecorder::CurrentPosition() const
{
    // MoveTo is the one call that tells the position, by returning the previous one, so the
    // position is moved away and put back at once.
    const CPoint position = m_measurer->MoveTo(0, 0);
    m_measurer->MoveTo(position.x, position.y);
    return position;
}

CPoint CDrawingRecorder::MoveTo(int x, int y)
{
    // A move paints nothing, so it gets no box of its own; within a path it may start a figure,
    // and its point then counts towards the path's box.
    Record(Op::moveTo, { x, y });
    if (m_inPath)
        m_pathArea = Unite(m_pathArea, FigureArea(x, y, x, y));
    return m_measurer->MoveTo(x, y);
}

bool CDrawingRecorder::LineTo(int x, int y)
{
    // The measuring surface only moves and draws no line. Its answer is the line's start, which
    // the recorded arguments lack but the box needs.
    const CPoint from = m_measurer->MoveTo(x, y);
    RecordPainting(Op::lineTo, { x, y }, FigureArea(from.x, from.y, x, y));
    return true;
}

bool CDrawingRecorder::Rectangle(int l, int t, int r, int b)
{
    RecordPainting(Op::rectangle, { l, t, r, b }, FigureArea(l, t, r, b));
    return true;
}

bool CDrawingRecorder::RoundRect(int l, int t, int r, int b, int ellipseWidth, int ellipseHeight)
{
    RecordPainting(Op::roundRect, { l, t, r, b, ellipseWidth, ellipseHeight }, FigureArea(l, t, r, b));
    return true;
}

bool CDrawingRecorder::Ellipse(int l, int t, int r, int b)
{
    RecordPainting(Op::ellipse, { l, t, r, b }, FigureArea(l, t, r, b));
    return true;
}

bool CDrawingRecorder::Polygon(const CPoint* points, int count)
{
    if (!points || count < 2)
        return false;
    RecordPoints(Op::polygon, points, count, FigureArea(points, count));
    return true;
}

bool CDrawingRecorder::Polyline(const CPoint* points, int count)
{
    if (!points || count < 2)
        return false;
    RecordPoints(Op::polyline, points, count, FigureArea(points, count));
    return true;
}

bool CDrawingRecorder::PolyBezier(const CPoint* points, int count)
{
    // Accepts 4, 7, 10 and so on points; other counts are refused and leave no command. The box of
    // all points, control points included, is enough because a Bézier curve stays within their
    // convex hull.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return false;
    RecordPoints(Op::polyBezier, points, count, FigureArea(points, count));
    return true;
}

bool CDrawingRecorder::PolyBezierTo(const CPoint* points, int count)
{
    if (!points || count < 3 || count % 3 != 0)
        return false;
    // The curve starts at the current position, which is not among the points, so it is fetched
    // here and joined to the box. The same call leaves the position at the last point, where the
    // curve ends.
    const CPoint from = m_measurer->MoveTo(points[count - 1].x, points[count - 1].y);
    CRect area = Unite(FigureArea(points, count), FigureArea(from.x, from.y, from.x, from.y));
    RecordPoints(Op::polyBezierTo, points, count, area);
    return true;
}

bool CDrawingRecorder::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    // The box is that of the whole ellipse, however short the arc. The radial points only give
    // directions and may lie far outside, so they do not widen it.
    RecordPainting(Op::arc, { l, t, r, b, x3, y3, x4, y4 }, FigureArea(l, t, r, b));
    return true;
}

bool CDrawingRecorder::ArcTo(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    // The measuring surface works out where the arc ends; inside a path
    // bracket it only adds to its own path.
    const CPoint from = CurrentPosition();
    const bool inPath = m_inPath;
    // Outside a path, a temporary one is opened so that the measuring surface moves its position
    // without drawing the arc; the empty bracket after it replaces that path. Within a path this
    // must not happen, as BeginPath would drop what has been gathered.
    if (!inPath)
        m_measurer->BeginPath();
    m_measurer->ArcTo(l, t, r, b, x3, y3, x4, y4);
    if (!inPath) {
        m_measurer->EndPath();
        m_measurer->BeginPath();
        m_measurer->EndPath();
    }
    // Where the arc ends is kept too, for a playback that skips it.
    const CPoint end = CurrentPosition();
    // The start position belongs to the box because ArcTo first draws a line from there to the
    // arc. The end goes into arguments 8 and 9, which Skip reads.
    RecordPainting(Op::arcTo, { l, t, r, b, x3, y3, x4, y4, end.x, end.y },
                   Unite(FigureArea(l, t, r, b), FigureArea(from.x, from.y, from.x, from.y)));
    return true;
}

bool CDrawingRecorder::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    RecordPainting(Op::chord, { l, t, r, b, x3, y3, x4, y4 }, FigureArea(l, t, r, b));
    return true;
}

// Paths: the bracket from BeginPath to the call that paints it is played
// or skipped as one.

bool CDrawingRecorder::BeginPath()
{
    m_measurer->BeginPath();
    m_inPath = true;
    // Taken before Record, so it is the index of the beginPath command itself, where StrokePath
    // later stores the box and the end of the bracket.
    m_pathStart = m_commands.size();
    m_pathArea = {};
    Record(Op::beginPath, {});
    return true;
}

bool CDrawingRecorder::EndPath()
{
    m_measurer->EndPath();
    Record(Op::endPath, {});
    // From here figures get their own boxes again, while the bracket stays open in m_pathStart
    // until a call paints the path.
    m_inPath = false;
    return true;
}

bool CDrawingRecorder::CloseFigure()
{
    Record(Op::closeFigure, {});
    return m_measurer->CloseFigure();
}

bool CDrawingRecorder::StrokePath()
{
    // Recorded first, so that the size of the list read below already counts this command.
    Record(Op::strokePath, {});
    // The measuring surface forgets its path without painting it.
    m_measurer->BeginPath();
    m_measurer->EndPath();
    // Without an open bracket the entry at m_pathStart is not a beginPath; the command then keeps
    // paints false and is played for any band.
    if (m_pathStart < m_commands.size() && m_commands[m_pathStart].op == Op::beginPath) {
        Command& begin = m_commands[m_pathStart];
        // The pen that strokes it may have been chosen after the figures.
        const std::int64_t margin = PenMargin(m_measurer->GetCurrentPen());
        begin.paints = true;
        // Added to the margins the figures already have: figures recorded with a pen of width 1
        // carry 5, and a stroking pen of width 20 adds 24, so the box reaches 29 beyond the
        // points. Too wide is harmless, too narrow would lose strokes.
        begin.area = { Clamp32(std::int64_t { m_pathArea.left } - margin), Clamp32(std::int64_t { m_pathArea.top } - margin),
                       Clamp32(std::int64_t { m_pathArea.right } + margin),
                       Clamp32(std::int64_t { m_pathArea.bottom } + margin) };
        // One past the painting command: with that at index 7, skipTo is 8, and playback resumes
        // normally there.
        begin.skipTo = static_cast<std::uint32_t>(m_commands.size());
    }
    // Closes the bracket, so a second painting call does not find the same beginPath again.
    m_pathStart = m_commands.size();
    return true;
}

bool CDrawingRecorder::FillPath()
{
    const bool done = StrokePath();
    // StrokePath has just appended its command as the last one, so changing that entry's op is
    // enough; box and skipTo serve both kinds. StrokeAndFillPath relies on the same.
    m_commands[m_commands.size() - 1].op = Op::fillPath;
    return done;
}

bool CDrawingRecorder::StrokeAndFillPath()
{
    const bool done = StrokePath();
    m_commands[m_commands.size() - 1].op = Op::strokeAndFillPath;
    return done;
}

// Areas and text.

bool CDrawingRecorder::FillRgn(const CRgn& region, const LOGBRUSH& brush)
{
    const CRect box = RegionBox(region);
    // No pen takes part in a region or solid fill, so the margin is the slack alone.
    RecordPainting(Op::fillRgn, { static_cast<int>(m_regions.size()), brush.hollow ? 1 : 0,
                                  static_cast<int>(brush.colour) },
                   DeviceArea(box.left, box.top, box.right, box.bottom, kSlack));
    m_regions.push_back(region);
    return true;
}

void CDrawingRecorder::FillSolidRect(const CRect& r, COLORREF colour)
{
    RecordPainting(Op::fillSolidRect, { r.left, r.top, r.right, r.bottom, static_cast<int>(colour) },
                   DeviceArea(r.left, r.top, r.right, r.bottom, kSlack));
}

bool CDrawingRecorder::TextOut(int x, int y, std::string_view text)
{
    // Whatever the alignment, the text lies within its width and height of
    // the reference point; the justification's extra widens it.
    const CSize extent = m_measurer->GetTextExtent(text);
    const TEXTMETRIC metrics = m_measurer->GetTextMetrics();
    // Twice the measured size in each direction covers the alignments and leaves some room for
    // justification, which GetTextExtent does not include. An extent of 100 gives 204, and
    // DeviceArea adds 4 more on each side.
    const std::int64_t width = 2 * std::int64_t { std::abs(extent.cx) } + kSlack;
    const std::int64_t height = 2 * (std::int64_t { std::abs(metrics.tmHeight) } + std::abs(extent.cy)) + kSlack;
    RecordPainting(Op::textOut, { x, y, static_cast<int>(m_texts.size()) },
                   DeviceArea(std::int64_t { x } - width, std::int64_t { y } - height, std::int64_t { x } + width,
                              std::int64_t { y } + height, kSlack));
    m_texts.emplace_back(text);
    return true;
}

// Playback.

void CDrawingRecorder::Play(CDC& dc, const Command& c) const
{
    const int* a = m_args.data() + c.first;
    // Rebuilds the points from the x, y pairs: a count of 6 gives 3 points.
    auto points = [&] {
        std::vector<CPoint> p(c.count / 2);
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = { a[2 * i], a[2 * i + 1] };
        return p;
    };
    switch (c.op) {
    case Op::selectPen: dc.SelectPen(LOGPEN { a[0], a[1], static_cast<COLORREF>(a[2]) }); break;
    case Op::selectBrush: dc.SelectBrush(LOGBRUSH { a[0] != 0, static_cast<COLORREF>(a[1]) }); break;
    case Op::selectFont: dc.SelectFont(m_fonts[static_cast<std::size_t>(a[0])]); break;
    case Op::setRop2: dc.SetROP2(a[0]); break;
    case Op::setTextColor: dc.SetTextColor(static_cast<COLORREF>(a[0])); break;
    case Op::setBkColor: dc.SetBkColor(static_cast<COLORREF>(a[0])); break;
    case Op::setBkMode: dc.SetBkMode(a[0]); break;
    case Op::setTextAlign: dc.SetTextAlign(static_cast<unsigned>(a[0])); break;
    case Op::setArcDirection: dc.SetArcDirection(a[0]); break;
    case Op::saveDC: dc.SaveDC(); break;
    case Op::restoreDC: dc.RestoreDC(a[0]); break;
    case Op::moveTo: dc.MoveTo(a[0], a[1]); break;
    case Op::lineTo: dc.LineTo(a[0], a[1]); break;
    case Op::rectangle: dc.Rectangle(a[0], a[1], a[2], a[3]); break;
    case Op::roundRect: dc.RoundRect(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case Op::ellipse: dc.Ellipse(a[0], a[1], a[2], a[3]); break;
    case Op::polygon: {
        const auto p = points();
        dc.Polygon(p.data(), static_cast<int>(p.size()));
        break;
    }
    case Op::polyline: {
        const auto p = points();
        dc.Polyline(p.data(), static_cast<int>(p.size()));
        break;
    }
    case Op::polyBezier: {
        const auto p = points();
        dc.PolyBezier(p.data(), static_cast<int>(p.size()));
        break;
    }
    case Op::polyBezierTo: {
        const auto p = points();
        dc.PolyBezierTo(p.data(), static_cast<int>(p.size()));
        break;
    }
    case Op::arc: dc.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
    case Op::arcTo: dc.ArcTo(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
    case Op::chord: dc.Chord(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
    case Op::beginPath: dc.BeginPath(); break;
    case Op::endPath: dc.EndPath(); break;
    case Op::closeFigure: dc.CloseFigure(); break;
    case Op::strokePath: dc.StrokePath(); break;
    case Op::fillPath: dc.FillPath(); break;
    case Op::strokeAndFillPath: dc.StrokeAndFillPath(); break;
    case Op::fillRgn:
        dc.FillRgn(m_regions[static_cast<std::size_t>(a[0])], LOGBRUSH { a[1] != 0, static_cast<COLORREF>(a[2]) });
        break;
    case Op::fillSolidRect: dc.FillSolidRect(CRect(a[0], a[1], a[2], a[3]), static_cast<COLORREF>(a[4])); break;
    case Op::textOut: dc.TextOut(a[0], a[1], m_texts[static_cast<std::size_t>(a[2])]); break;
    case Op::setTextJustification: dc.SetTextJustification(a[0], a[1]); break;
    case Op::setViewportOrg: dc.SetViewportOrg(a[0], a[1]); break;
    }
}

// Names the calls that Skip must still play. An operation that sets state but is not listed here
// would be lost within a skipped path, and what follows would be painted with the wrong state.
bool CDrawingRecorder::ChangesStateOnly(Op op)
{
    switch (op) {
    case Op::selectPen:
    case Op::selectBrush:
    case Op::selectFont:
    case Op::setRop2:
    case Op::setTextColor:
    case Op::setBkColor:
    case Op::setBkMode:
    case Op::setTextAlign:
    case Op::setArcDirection:
    case Op::saveDC:
    case Op::restoreDC:
    case Op::setTextJustification:
    case Op::setViewportOrg:
        return true;
    default:
        return false;
    }
}

void CDrawingRecorder::Skip(CDC& dc, const Command& c) const
{
    // What a skipped call leaves behind: its state, and where the current
    // position ends up.
    const int* a = m_args.data() + c.first;
    // State calls arrive here only from a skipped path, since Replay plays them elsewhere. Lines,
    // curves and arcs become a plain move to their end, so the next LineTo starts in the right
    // place. For polyBezierTo with one curve, count is 6 and the end is a[4], a[5]. Other calls,
    // the path calls among them, leave nothing behind.
    if (ChangesStateOnly(c.op))
        Play(dc, c);
    else if (c.op == Op::moveTo || c.op == Op::lineTo)
        dc.MoveTo(a[0], a[1]);
    else if (c.op == Op::polyBezierTo && c.count >= 2)
        dc.MoveTo(a[c.count - 2], a[c.count - 1]);
    else if (c.op == Op::arcTo)
        dc.MoveTo(a[8], a[9]);
}

// Paints only the commands with index from up to but not including to whose boxes meet the band.
// The loop still covers the whole list, because earlier commands set up the state and position
// that the chosen ones need.
void CDrawingRecorder::Replay(CDC& dc, const CRect& band, std::size_t from, std::size_t to) const
{
    std::size_t skipUntil = 0; // the end of a path bracket outside the band
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        const Command& c = m_commands[i];
        // Decided before anything else: within a skipped path, even commands with paints false
        // must not be played, or figures meant for the path would be drawn directly.
        if (i < skipUntil) {
            Skip(dc, c);
        } else if (!c.paints || (i >= from && i < to && Meets(c.area, band))) {
            Play(dc, c);
        } else if (c.op == Op::beginPath) {
            // The beginPath is not played either. With the bracket at 3 to 7, skipTo is 8, so 4 to
            // 7 go through Skip and 8 is judged on its own.
            skipUntil = c.skipTo;
        } else {
            Skip(dc, c);
        }
    }
}
