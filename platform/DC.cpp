/*
 * Builds regions as plain values and answers whether a pixel lies in one, working down through
 * combined regions to their basic shapes. Points are tested at the pixel's centre for curves and
 * polygons, and by the rectangle's own edge rule otherwise. The default drawing of a tracker
 * handle is here too.
 */
#include "platform/DC.h"

#include <cmath>

CRgn CRgn::Rect(const CRect& r)
{
    CRgn rgn;
    rgn.m_kind = Kind::rect;
    rgn.m_rect = r.Normalized();
    return rgn;
}

CRgn CRgn::Ellipse(const CRect& r)
{
    CRgn rgn;
    rgn.m_kind = Kind::ellipse;
    rgn.m_rect = r.Normalized();
    return rgn;
}

CRgn CRgn::Polygon(std::vector<CPoint> points)
{
    CRgn rgn;
    rgn.m_kind = Kind::polygon;
    rgn.m_points = std::move(points);
    return rgn;
}

CRgn CRgn::Combined(const CRgn& a, const CRgn& b, Combine op)
{
    CRgn rgn;
    rgn.m_kind = Kind::combined;
    rgn.m_combine = op;
    // Both operands are copied, so the result outlives them; copies of the result share these
    // constant nodes.
    rgn.m_first = std::make_shared<const CRgn>(a);
    rgn.m_second = std::make_shared<const CRgn>(b);
    return rgn;
}

bool CRgn::PtInRegion(CPoint p) const
{
    switch (m_kind) {
    case Kind::empty:
        return false;
    case Kind::rect:
        return m_rect.PtInRect(p);
    case Kind::ellipse: {
        if (!m_rect.PtInRect(p))
            return false;
        // The rectangle test above has ruled out zero width and height, so neither division is by
        // zero. In a 4 by 4 box at the origin, pixel (0, 0) gives 0.5625 + 0.5625 = 1.125,
        // outside; (1, 0) gives 0.625, inside.
        const double rx = m_rect.Width() / 2.0, ry = m_rect.Height() / 2.0;
        const double dx = (p.x + 0.5 - m_rect.left - rx) / rx, dy = (p.y + 0.5 - m_rect.top - ry) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
    case Kind::polygon: {
        // Even-odd rule at the pixel centre.
        bool inside = false;
        const double px = p.x + 0.5, py = p.y + 0.5;
        const std::size_t n = m_points.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const CPoint a = m_points[i], b = m_points[j];
            // Vertices have whole coordinates and py ends in .5, so a horizontal edge never passes
            // this test and b.y - a.y below is not zero.
            if ((a.y > py) != (b.y > py)) {
                const double x = a.x + (py - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
                if (px < x)
                    inside = !inside;
            }
        }
        return inside;
    }
    case Kind::combined: {
        const bool a = m_first->PtInRegion(p), b = m_second->PtInRegion(p);
        switch (m_combine) {
        case Combine::unite: return a || b;
        case Combine::intersect: return a && b;
        case Combine::subtract: return a && !b;
        case Combine::exclusiveOr: return a != b;
        }
    }
    }
    return false;
}

void CDC::DrawHandle(double x, double y, HandlePlace placeX, HandlePlace placeY, bool round)
{
    const CRect r = CHandleSquare::At(x, y, placeX, placeY, kHandlePixels).Bounds();
    if (round)
        Ellipse(r);
    else
        Rectangle(r);
}
