/*
 * Draws straight lines with their arrow heads, writes them as SVG, stores them in archives, and
 * moves, resizes and hit-tests them. The line element holds the two points, while the line shape
 * receives coordinates with each call and holds the arrow settings. Painting and SVG output both
 * get a head's points from the same computation, so the two agree. Hit tests, cursors and handles
 * come from a line tracker built afresh from the current points on each call.
 */
#include "shapes/SvgLine.h"

#include "platform/Archive.h"
#include "platform/Format.h"
#include "shapes/LineTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

IMPLEMENT_SERIAL(CSvgLine, CSvgElement, 4, true)
IMPLEMENT_SERIAL(CSvgShapeLine, CSvgShape, 4, true)

namespace {

// The heads were designed with pi as 22/7, in both directions of the
// conversion; the exact points (and so the SVG text) depend on it.
constexpr double kPi = 3.142857142857143;
constexpr double kOneOver180 = 0.005555555555555556;

double ToDegrees(double radians)
{
    return radians / kPi * 180.0;
}

double ToRadians(double degrees)
{
    return kPi * degrees * kOneOver180;
}

// Coordinates far out (a damaged file) wrap instead of overflowing.
std::int32_t Wrap(std::int64_t v)
{
    return static_cast<std::int32_t>(v);
}

// Used for rectangle edges, where wrapping could throw an edge to the opposite side and turn the
// rectangle inside out.
std::int32_t Clamp(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Cuts toward zero, so 15.03 gives 15 and -15.03 gives -15. The head offsets passed in are at most
// 28 in size, well within range.
std::int64_t Trunc(double v)
{
    return static_cast<std::int64_t>(v);
}

bool IsPolygonStyle(int style)
{
    return style == arrowBlock || style == arrowHead || style == arrowDiamond;
}

bool IsStrokeStyle(int style)
{
    return style == arrowBlades || style == arrowCrowsFoot;
}

// Leaves the quote of y2 open: the caller must close both the attribute and the element.
TextRun AppendLineElement(TextRun out, CPoint a, CPoint b)
{
    out << "<line x1='";
    out.Int(a.x) << "' y1='";
    out.Int(a.y) << "' x2='";
    out.Int(b.x) << "' y2='";
    return out.Int(b.y);
}

} // namespace

// --- CSvgArrowHead ---------------------------------------------------------

void CSvgArrowHead::Compute(int x1, int y1, int x2, int y2, int style)
{
    // Theta points from the tip back along the shaft.
    const double theta = ToDegrees(std::atan2(static_cast<double>(y1) - y2, static_cast<double>(x1) - x2));
    // Multiples of 16 units from the tip back to the shaft point: after truncation 10 for
    // arrowHead, 28 for arrowDiamond and 16 for the others.
    const double shaft = style == arrowHead ? 0.66 : style == arrowDiamond ? 1.75 : 1.0;
    const double barbAngle = style == arrowCrowsFoot ? 90.0 : 20.0;
    const double barbLength = style == arrowCrowsFoot ? 8.0 : 16.0;
    // The 22/7 cancels out for theta itself, so the shaft keeps its true direction; just the added
    // barb angle comes out slightly wide. That is why a crow's foot barb of 8 units on a
    // horizontal line truncates to 7.
    const double rad = ToRadians(theta);
    const double radPlus = ToRadians(theta + barbAngle);
    const double radMinus = ToRadians(theta - barbAngle);

    // For an arrowBlock on a line from (0, 0) to (100, 0), the tip is (100, 0), the barbs are (85,
    // -5) and (85, 5), and P2 starts as (84, 0) before it is replaced below. A line of no length
    // has theta 0, so its head lies to the right of the tip.
    m_pt[0] = { x2, y2 };
    m_pt[2] = { Wrap(x2 - Trunc(std::cos(rad) * shaft * -16.0)), Wrap(y2 - Trunc(std::sin(rad) * shaft * -16.0)) };
    m_pt[1] = { Wrap(x2 + Trunc(std::cos(radPlus) * barbLength)), Wrap(y2 + Trunc(std::sin(radPlus) * barbLength)) };
    m_pt[3] = { Wrap(x2 + Trunc(std::cos(radMinus) * barbLength)), Wrap(y2 + Trunc(std::sin(radMinus) * barbLength)) };
    if (style == arrowCrowsFoot)
        m_pt[0] = m_pt[2]; // the strokes start on the shaft
    else if (style == arrowBlock)
        m_pt[2] = m_pt[3]; // the polygon degenerates to a triangle
}

void CSvgArrowHead::Draw(CDC* dc, int x1, int y1, int x2, int y2, int style)
{
    Compute(x1, y1, x2, y2, style);
    // Two separate strokes from P0, one to each barb. P0 is the tip for arrowBlades and the shaft
    // point for the crow's foot, whose strokes therefore spread towards the line's end.
    if (IsStrokeStyle(style)) {
        dc->MoveTo(m_pt[0].x, m_pt[0].y);
        dc->LineTo(m_pt[1].x, m_pt[1].y);
        dc->MoveTo(m_pt[0].x, m_pt[0].y);
        dc->LineTo(m_pt[3].x, m_pt[3].y);
    } else if (IsPolygonStyle(style)) {
        // The order tip, barb, shaft point, barb gives arrowHead a notched back, as its shaft
        // point is nearer the tip than the barbs, and arrowDiamond a rear corner.
        dc->Polygon(m_pt.data(), static_cast<int>(m_pt.size()));
    }
}

void CSvgArrowHead::AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int style, int depth)
{
    Compute(x1, y1, x2, y2, style);
    if (IsPolygonStyle(style)) {
        TextRun text = out.Line(depth);
        text << "<polygon points='";
        for (std::size_t i = 0; i < m_pt.size(); ++i) {
            if (i)
                text << ' ';
            text.Pair(m_pt[i].x, m_pt[i].y);
        }
        out.End(text << "' />");
    } else if (IsStrokeStyle(style)) {
        out.End(AppendLineElement(out.Line(depth), m_pt[0], m_pt[1]) << "' />");
        out.End(AppendLineElement(out.Line(depth), m_pt[0], m_pt[3]) << "' />");
    }
}

std::string CSvgArrowHead::GetSvg(int x1, int y1, int x2, int y2, int style, int depth)
{
    return AppendedText([&](TextAppender& out) { AppendSvg(out, x1, y1, x2, y2, style, depth); });
}

// --- CSvgShapeLine ---------------------------------------------------------

CSvgShapeLine::CSvgShapeLine()
{
    m_brush.SetColour(0);
}

void CSvgShapeLine::Store(CArchive& ar) const
{
    CSvgShape::Store(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgShapeLine));
    ar << m_nArrowMode << m_nArrowStyle << m_nStartArrowStyle;
}

void CSvgShapeLine::Load(CArchive& ar)
{
    CSvgShape::Load(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgShapeLine));
    // Every version carries the three words.
    ar.GetObjectSchema();
    // Must read in the order Store writes. An unknown style is harmless to drawing, as it matches
    // neither group of styles.
    ar >> m_nArrowMode >> m_nArrowStyle >> m_nStartArrowStyle;
}

bool CSvgShapeLine::Accept(CSvgShapeVisitor& visitor)
{
    return visitor.VisitLine(this);
}

int CSvgShapeLine::TakeStartArrowStyle()
{
    m_nStartArrowStyle = m_nArrowStyle;
    return m_nStartArrowStyle;
}

void CSvgShapeLine::AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth)
{
    TextRun group = out.Line(depth);
    group << "<g ";
    group = AppendStyle(group);
    out.End(group << '>');
    TextRun line = out.Line(depth);
    line << '\t';
    out.End(AppendLineElement(line, { x1, y1 }, { x2, y2 }) << "'/>");
    // The heads inherit the group's stroke and fill, so in SVG they take the
    // line's width and dash style.
    CSvgArrowHead head;
    if (m_nArrowMode & arrowAtEnd)
        head.AppendSvg(out, x1, y1, x2, y2, m_nArrowStyle, depth + 1);
    if (m_nArrowMode & arrowAtStart) {
        const int style = TakeStartArrowStyle();
        // The points are swapped so that the tip falls on (x1, y1).
        head.AppendSvg(out, x2, y2, x1, y1, style, depth + 1);
    }
    out.Indent(depth) << std::string_view("</g>");
}

void CSvgShapeLine::DrawShape(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    DrawArrows(dc, x1, y1, x2, y2);
}

CRect CSvgShapeLine::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    // A head's point on the shaft lies at most 1.75 x 16 units back from
    // its tip, its barbs 16 units away.
    constexpr int kHeadReach = 29;
    const CRect r = PlacedRect(x1, y1, x2, y2);
    // A negative pen reach counts as 0, because the heads are drawn with a pen of their own.
    const int reach = std::max(PenReach(), 0) + (m_nArrowMode != arrowNone ? kHeadReach : 0);
    // Right and bottom edges are exclusive, so one unit is added; without it a horizontal line
    // would have a box of no height.
    return InflatedClamped(CRect(r.left, r.top, r.right + 1, r.bottom + 1), reach, reach);
}

void CSvgShapeLine::ForEachPaintArea(int x1, int y1, int x2, int y2, const std::function<void(const CRect&)>& take) const
{
    // Boxes of about this length along the line.
    constexpr std::int64_t kPiece = 32;
    CPoint p1(x1, y1), p2(x2, y2);
    MapCorners(p1, p2);
    const std::int64_t dx = std::int64_t { p2.x } - p1.x, dy = std::int64_t { p2.y } - p1.y;
    // A line from (0, 0) to (320, 100) gives 10 pieces, the first ending at (32, 10). Short lines
    // leave below with a single box, which also keeps the divisor in at() from being zero.
    const std::int64_t pieces = std::max(std::llabs(dx), std::llabs(dy)) / kPiece;
    if (pieces <= 2) {
        take(GetPaintBounds(x1, y1, x2, y2));
        return;
    }
    // The extra unit allows for piece ends that truncation puts slightly off the true line.
    const int reach = PenReach() + 1;
    const int headReach = reach + (m_nArrowMode != arrowNone ? 29 : 0);
    auto at = [&](std::int64_t i) {
        return CPoint { static_cast<std::int32_t>(p1.x + dx * i / pieces), static_cast<std::int32_t>(p1.y + dy * i / pieces) };
    };
    for (std::int64_t i = 0; i < pieces; ++i) {
        const CPoint a = at(i), b = at(i + 1);
        const CRect box = CRect(a, b).Normalized();
        // Both end boxes get the heads' reach, even when just one end carries a head.
        const int r = i == 0 || i + 1 == pieces ? headReach : reach;
        take(InflatedClamped(CRect(box.left, box.top, box.right + 1, box.bottom + 1), r, r));
    }
}

void CSvgShapeLine::DrawArrows(CDC* dc, int x1, int y1, int x2, int y2)
{
    // A one-unit outline, so heads stay sharp on thick or dashed lines and
    // show even when the line's own pen is invisible.
    const LOGPEN previous = dc->SelectPen(LOGPEN { PS_SOLID, 1, m_pen.GetColour() });
    CSvgArrowHead head;
    if (m_nArrowMode & arrowAtEnd)
        head.Draw(dc, x1, y1, x2, y2, m_nArrowStyle);
    // Uses the arrow style directly instead of TakeStartArrowStyle, so painting matches the SVG
    // text without changing a stored field.
    if (m_nArrowMode & arrowAtStart)
        head.Draw(dc, x2, y2, x1, y1, m_nArrowStyle);
    dc->SelectPen(previous);
}

// --- CSvgLine --------------------------------------------------------------

void CSvgLine::Store(CArchive& ar) const
{
    StoreElement(ar);
    // The class reference is written although no fields follow it; Load has to consume it in the
    // same place.
    ar.SerializeClass(RUNTIME_CLASS(CSvgLine));
}

void CSvgLine::Load(CArchive& ar)
{
    LoadElement(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgLine));
    ar.GetObjectSchema(); // a line adds no fields in any version
}

bool CSvgLine::Accept(CSvgElementVisitor& visitor)
{
    return visitor.VisitLine(this);
}

std::unique_ptr<CSvgElement> CSvgLine::Clone() const
{
    return ::CloneThroughArchive<CSvgElement>(*this, RUNTIME_CLASS(CSvgLine));
}

void CSvgLine::SetWidth(int w)
{
    const std::int32_t left = std::min(m_pt1.x, m_pt2.x);
    // Picking the end by position keeps the line's direction: with x values 50 and 10, a width of
    // 100 moves the first point to 110.
    CPoint& right = m_pt1.x >= m_pt2.x ? m_pt1 : m_pt2;
    right.x = Wrap(std::int64_t { left } + w);
}

void CSvgLine::SetHeight(int h)
{
    const std::int32_t top = std::min(m_pt1.y, m_pt2.y);
    CPoint& bottom = m_pt1.y >= m_pt2.y ? m_pt1 : m_pt2;
    bottom.y = Wrap(std::int64_t { top } + h);
}

void CSvgLine::MoveEndBy(int dx, int dy)
{
    // The sums are taken in 64 bits, since overflow of a signed 32-bit sum is undefined.
    m_pt2 = { Wrap(std::int64_t { m_pt2.x } + dx), Wrap(std::int64_t { m_pt2.y } + dy) };
}

void CSvgLine::MoveBy(int dx, int dy)
{
    m_pt1 = { Wrap(std::int64_t { m_pt1.x } + dx), Wrap(std::int64_t { m_pt1.y } + dy) };
    m_pt2 = { Wrap(std::int64_t { m_pt2.x } + dx), Wrap(std::int64_t { m_pt2.y } + dy) };
}

CRect CSvgLine::GetTrackerRect() const
{
    // Room for the end handles at any zoom.
    const int kMargin = std::max(25, CLineTracker::GetHitMargin());
    const std::int64_t left = std::min(m_pt1.x, m_pt2.x), right = std::max(m_pt1.x, m_pt2.x);
    const std::int64_t top = std::min(m_pt1.y, m_pt2.y), bottom = std::max(m_pt1.y, m_pt2.y);
    return { Clamp(left - kMargin), Clamp(top - kMargin), Clamp(right + kMargin), Clamp(bottom + kMargin) };
}

// The line's hit test, cursor and handles are the line tracker's.
bool CSvgLine::HitTest(int x, int y) const
{
    return GetTrackerRect().PtInRect({ x, y }) && CLineTracker(m_pt1, m_pt2).HitTest(x, y) != CLineTracker::hitNothing;
}

std::optional<CursorShape> CSvgLine::GetTrackerCursor(int x, int y) const
{
    return CLineTracker(m_pt1, m_pt2).GetCursor(x, y);
}

void CSvgLine::DrawTracker(CDC* dc) const
{
    CLineTracker(m_pt1, m_pt2).Draw(dc);
}
