/*
 * Builds the list of points where a connector can attach to a shape, and picks one of them for a
 * given position. CollectConnectionPoints lets the shape accept a collector, whose visit refills
 * the list from the element's rectangle or the polygon's vertices and puts the centre last. Where
 * the centre lies inside the figure its index is marked as inner, and NearestForEnd treats that
 * point differently. The order of adding matters, since connector ends refer to points by index.
 */
#include "shapes/ConnectionPoints.h"

#include "model/SvgElement.h"
#include "shapes/SvgShapePolygon.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::int32_t Offset(std::int32_t v, int d)
{
    return static_cast<std::int32_t>(std::int64_t { v } + d);
}

std::int32_t Middle(std::int32_t a, std::int32_t b)
{
    // The sum is taken in 64 bits and the half is cut towards zero: 3 and 6 give 4, -3 and -6 give
    // -4.
    return static_cast<std::int32_t>((std::int64_t { a } + b) / 2);
}

} // namespace

void CPointList::DrawCrosses(CDC* dc) const
{
    for (const CPoint& p : m_points) {
        dc->MoveTo(Offset(p.x, -2), p.y);
        dc->LineTo(Offset(p.x, 2), p.y);
        dc->MoveTo(p.x, Offset(p.y, -2));
        dc->LineTo(p.x, Offset(p.y, 2));
    }
}

int CPointList::Nearest(int x, int y) const
{
    // The whole distance is compared: cut to 16 bits, a point 65536 units
    // away would look as near as the target itself.
    int best = 0;
    std::uint64_t bestDistance = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const double dx = static_cast<double>(x) - m_points[i].x;
        const double dy = static_cast<double>(y) - m_points[i].y;
        // Truncation makes ties common: points 3.2 and 3.9 units away both count as 3, and the
        // strict comparison below keeps the lower index.
        const auto distance = static_cast<std::uint64_t>(std::sqrt(dx * dx + dy * dy));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int CPointList::NearestForEnd(int x, int y, int aim) const
{
    const int nearest = Nearest(x, y);
    // Without an inner point m_nInner is -1, which Nearest never returns, so the plain nearest
    // point stands. An inner point that is alone in the list is taken from any distance.
    if (nearest != m_nInner || m_points.size() < 2)
        return nearest;
    const CPoint inner = m_points[static_cast<std::size_t>(m_nInner)];
    const double dx = static_cast<double>(x) - inner.x, dy = static_cast<double>(y) - inner.y;
    // The limit itself counts as close. With aim 6, an offset of (3, 5) gives 34 against 36 and
    // takes the inner point; (5, 5) gives 50 and goes on to the others.
    if (dx * dx + dy * dy <= static_cast<double>(aim) * aim)
        return nearest;
    int best = -1;
    double bestDistance = 0;
    // Squared distances are compared without truncation here, so near ties are resolved more
    // finely than in Nearest. With at least two points in the list, best cannot stay -1.
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (static_cast<int>(i) == m_nInner)
            continue;
        const double ex = static_cast<double>(x) - m_points[i].x, ey = static_cast<double>(y) - m_points[i].y;
        const double distance = ex * ex + ey * ey;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

CConnectionPointCollector::CConnectionPointCollector(CPointList& points, const CSvgElement& element)
    : CConnectionPointCollector(points, element.GetRect(), element.GetShape())
{
}

// Keeps a reference to the list and a plain pointer to the shape, so both must outlive the
// collector; the rectangle is copied.
CConnectionPointCollector::CConnectionPointCollector(CPointList& points, const CRect& rect, const CSvgShape* shape)
    : m_points(points), m_rect(rect), m_pShape(shape)
{
}

CPoint CConnectionPointCollector::Centre() const
{
    return { Middle(m_rect.left, m_rect.right), Middle(m_rect.top, m_rect.bottom) };
}

bool CConnectionPointCollector::AddBoxPoints()
{
    const CPoint c = Centre();
    const std::int32_t l = m_rect.left, t = m_rect.top, r = m_rect.right, b = m_rect.bottom;
    m_points.RemoveAll();
    // The corners get indices 0 to 3, the left, right, top and bottom middles 4 to 7 and the
    // centre 8. Reordering them would move the ends already attached.
    for (const CPoint p : { CPoint(l, t), CPoint(r, t), CPoint(r, b), CPoint(l, b), CPoint(l, c.y), CPoint(r, c.y),
                            CPoint(c.x, t), CPoint(c.x, b), c })
        m_points.Add(p);
    // Has to follow RemoveAll, which resets the inner index to -1.
    m_points.SetInnerIndex(m_points.GetSize() - 1);
    return true;
}

bool CConnectionPointCollector::VisitGroup(CSvgShapeGroup*)
{
    return AddBoxPoints(); // on the group's own rectangle; members are not visited
}

bool CConnectionPointCollector::VisitPolygon(CSvgShapePolygon* shape)
{
    // The polygon family keeps its vertices as last placed in the shape
    // base's integer point list.
    const CSvgShape* visited = shape ? shape : m_pShape;
    m_points.RemoveAll();
    if (visited)
        for (const CPoint& p : visited->GetPoints())
            m_points.Add(p);
    // This is the middle of the element's rectangle, not of the vertices. A triangle's centre gets
    // index 3; with no shape at all it is the only point.
    m_points.Add(Centre());
    m_points.SetInnerIndex(m_points.GetSize() - 1);
    return true;
}

bool CConnectionPointCollector::VisitRect(CSvgShapeRect*)
{
    return AddBoxPoints();
}

bool CConnectionPointCollector::VisitLine(CSvgShapeLine*)
{
    // The rectangle is the element's two points as stored: first, second.
    m_points.RemoveAll();
    m_points.Add(m_rect.TopLeft());
    m_points.Add(m_rect.BottomRight());
    // The inner index stays at -1 after RemoveAll, so NearestForEnd treats the middle like the two
    // ends.
    m_points.Add(Centre());
    return true;
}

bool CConnectionPointCollector::VisitText(CSvgShapeText*)
{
    return AddBoxPoints();
}

bool CConnectionPointCollector::VisitShape(CSvgShape*)
{
    return AddBoxPoints();
}

CPointList CollectConnectionPoints(CSvgElement& element)
{
    CPointList points;
    if (CSvgShape* shape = element.GetShape()) {
        CConnectionPointCollector collector(points, element);
        shape->Accept(collector);
    }
    return points;
}
