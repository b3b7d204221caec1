#include "shapes/SvgShapePolygon.h"

#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/TextAppender.h"
#include "shapes/ShapeMath.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSvgShapePolygon, CSvgShape, 4, true)
IMPLEMENT_SERIAL(CSvgShapeArc, CSvgShapePolygon, 4, true)
IMPLEMENT_SERIAL(CSvgShapeChord, CSvgShapePolygon, 4, true)

// The family's marker names the object's own class, so a curve or a chord
// stores its own class here and is checked against it on loading.
void CSvgShapePolygon::Store(CArchive& ar) const
{
    CSvgShape::Store(ar);
    ar.SerializeClass(GetRuntimeClass());
}

void CSvgShapePolygon::Load(CArchive& ar)
{
    CSvgShape::Load(ar);
    ar.SerializeClass(GetRuntimeClass());
    ar.GetObjectSchema(); // no stored version changes the fields
}

bool CSvgShapePolygon::Accept(CSvgShapeVisitor& visitor)
{
    return visitor.VisitPolygon(this);
}

void CSvgShapePolygon::CreateFromPoints(std::span<const CPoint> points)
{
    m_points.assign(points.begin(), points.end());
    m_precisePoints.clear();
    if (points.empty())
        return;

    CPoint min = points.front(), max = points.front();
    for (const CPoint& p : points) {
        min.x = std::min(min.x, p.x);
        min.y = std::min(min.y, p.y);
        max.x = std::max(max.x, p.x);
        max.y = std::max(max.y, p.y);
    }
    if (m_pOwner)
        m_pOwner->SetPoints(min.x, min.y, max.x, max.y);

    // A box of zero width or height leaves every offset along it zero, and
    // zero offsets are not divided: the fractions stay 0.
    const double width = static_cast<double>(max.x) - min.x;
    const double height = static_cast<double>(max.y) - min.y;
    m_precisePoints.reserve(m_points.size());
    for (CPoint& vertex : m_points) {
        const std::int64_t dx = std::int64_t { vertex.x } - min.x;
        const std::int64_t dy = std::int64_t { vertex.y } - min.y;
        vertex = SaturatedPoint(dx, dy);
        m_precisePoints.emplace_back(dx != 0 ? static_cast<double>(dx) / width : 0.0,
                                     dy != 0 ? static_cast<double>(dy) / height : 0.0);
    }
}

void CSvgShapePolygon::ApplyRelativePosition(CPoint& p1, CPoint& p2)
{
    CSvgShape::ApplyRelativePosition(p1, p2);
    const double width = static_cast<double>(p2.x) - p1.x;
    const double height = static_cast<double>(p2.y) - p1.y;
    // A file may hold lists of different lengths: the fractions decide.
    m_points.resize(m_precisePoints.size());
    for (std::size_t i = 0; i < m_precisePoints.size(); ++i) {
        m_points[i] = SaturatedPoint(TruncToInt64(width * m_precisePoints[i].x) + p1.x,
                                     TruncToInt64(height * m_precisePoints[i].y) + p1.y);
    }
}

CRect CSvgShapePolygon::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    CPoint p1(x1, y1), p2(x2, y2);
    MapCorners(p1, p2);
    const double width = static_cast<double>(p2.x) - p1.x;
    const double height = static_cast<double>(p2.y) - p1.y;
    if (m_precisePoints.empty())
        return {};
    CPoint low(INT32_MAX, INT32_MAX), high(INT32_MIN, INT32_MIN);
    for (const kvPoint& fraction : m_precisePoints) {
        const CPoint v = SaturatedPoint(TruncToInt64(width * fraction.x) + p1.x, TruncToInt64(height * fraction.y) + p1.y);
        low = { std::min(low.x, v.x), std::min(low.y, v.y) };
        high = { std::max(high.x, v.x), std::max(high.y, v.y) };
    }
    // The outline runs through the vertices' pixels: one more for the last.
    return InflatedClamped(CRect(low.x, low.y, high.x + (high.x < INT32_MAX), high.y + (high.y < INT32_MAX)), PenReach(),
                           PenReach());
}

void CSvgShapePolygon::DrawShape(CDC* dc, int, int, int, int)
{
    if (m_points.empty())
        return;
    dc->BeginPath();
    dc->MoveTo(m_points.front());
    for (std::size_t i = 1; i < m_points.size(); ++i)
        dc->LineTo(m_points[i]);
    dc->LineTo(m_points.front());
    dc->EndPath();
    dc->StrokeAndFillPath();
}

void CSvgShapePolygon::AppendSvg(TextAppender& out, int, int, int, int, int depth)
{
    out.Indent(depth) << std::string_view("<polygon points='");
    // A polygon may have any number of vertices: a run for each.
    for (const CPoint& vertex : m_points) {
        TextRun text = out.Run();
        text.Pair(vertex.x, vertex.y) << ' ';
        out.End(text);
    }
    TextRun text = out.Run();
    text << "' ";
    text = AppendStyle(text);
    out.End(text << "/>");
}

namespace {

// "M x0,y0 C x1,y1 x2,y2 x3,y3" without the blanks after M and C.
TextRun AppendBezierPath(TextRun out, const std::vector<CPoint>& v)
{
    out << "<path d='M";
    out.Pair(v[0].x, v[0].y) << " C";
    out.Pair(v[1].x, v[1].y) << ' ';
    out.Pair(v[2].x, v[2].y) << ' ';
    return out.Pair(v[3].x, v[3].y);
}

} // namespace

void CSvgShapeArc::DrawShape(CDC* dc, int, int, int, int)
{
    if (m_points.size() < kBezierVertexCount)
        return;
    dc->PolyBezier(m_points.data(), static_cast<int>(kBezierVertexCount));
}

void CSvgShapeArc::AppendSvg(TextAppender& out, int, int, int, int, int depth)
{
    if (m_points.size() < kBezierVertexCount)
        return;
    TextRun text = AppendBezierPath(out.Line(depth), m_points);
    text << "' ";
    text = m_pen.AppendSvgStroke(text);
    out.End(text << " fill='none'/>");
}

void CSvgShapeChord::DrawShape(CDC* dc, int, int, int, int)
{
    if (m_points.size() < kBezierVertexCount)
        return;
    // Closing the path adds the line from the end point back to the start.
    dc->BeginPath();
    dc->PolyBezier(m_points.data(), static_cast<int>(kBezierVertexCount));
    dc->EndPath();
    dc->StrokeAndFillPath();
}

void CSvgShapeChord::AppendSvg(TextAppender& out, int, int, int, int, int depth)
{
    if (m_points.size() < kBezierVertexCount)
        return;
    TextRun text = AppendBezierPath(out.Line(depth), m_points);
    text << " L";
    text.Pair(m_points[0].x, m_points[0].y) << "' ";
    text = AppendStyle(text);
    out.End(text << "/>");
}
