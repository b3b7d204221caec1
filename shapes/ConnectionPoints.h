#pragma once
// The points of a shape that a connector's end can attach to, in a fixed
// order per kind of shape; an end stores the index of its point.

#include "model/SvgShape.h"
#include "platform/DC.h"
#include "platform/Geometry.h"

#include <vector>

class CSvgElement;

// How near (in drawing units) a connector's end must be aimed at a shape's
// inner point (its centre) to take it rather than the nearest point on the
// shape's edge, where the end stays visible over a filled shape.
inline constexpr int kInnerPointAim = 6;

class CPointList {
public:
    void Add(CPoint p) { m_points.push_back(p); }
    void RemoveAll()
    {
        m_points.clear();
        m_nInner = -1;
    }
    int GetSize() const { return static_cast<int>(m_points.size()); }
    bool IsEmpty() const { return m_points.empty(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetSize(); }
    // index must be valid.
    CPoint GetAt(int index) const { return m_points[static_cast<std::size_t>(index)]; }
    const std::vector<CPoint>& Points() const { return m_points; }

    // A small cross (2 units each way) on every point.
    void DrawCrosses(CDC* dc) const;
    // The index of the point nearest to (x, y), by the distance truncated to
    // whole units; the first one on ties; 0 for an empty list.
    int Nearest(int x, int y) const;

    // The point that lies inside the figure (a shape's centre), -1 when
    // none does (a line's middle lies on the line).
    int GetInnerIndex() const { return m_nInner; }
    void SetInnerIndex(int index) { m_nInner = index; }
    // The point a connector's end aimed at (x, y) takes: the nearest one,
    // except that the inner point is only taken when (x, y) lies within aim
    // of it; otherwise the nearest of the others. 0 for an empty list.
    int NearestForEnd(int x, int y, int aim = kInnerPointAim) const;

private:
    std::vector<CPoint> m_points;
    int m_nInner { -1 };
};

// Fills a point list with the connection points of the shape it visits,
// for the rectangle (the two points as stored) of that shape's element.
// Every visit empties the list first and returns true.
class CConnectionPointCollector : public CSvgShapeVisitor {
public:
    // For element's shape: its rectangle, its points and (for the polygon
    // family) the shape's placed vertices.
    CConnectionPointCollector(CPointList& points, const CSvgElement& element);
    // For a rectangle alone; shape stands in for a polygon visited as null.
    CConnectionPointCollector(CPointList& points, const CRect& rect, const CSvgShape* shape = nullptr);

    // Corners, side middles and centre.
    bool VisitGroup(CSvgShapeGroup* shape) override;
    // The placed vertices in order, then the centre.
    bool VisitPolygon(CSvgShapePolygon* shape) override;
    bool VisitRect(CSvgShapeRect* shape) override;
    // The first point, the second point, the centre.
    bool VisitLine(CSvgShapeLine* shape) override;
    bool VisitText(CSvgShapeText* shape) override;
    bool VisitShape(CSvgShape* shape) override;

private:
    bool AddBoxPoints();
    CPoint Centre() const;

    CPointList& m_points;
    CRect m_rect;
    const CSvgShape* m_pShape;
};

// The connection points of element's shape; empty when it has none.
CPointList CollectConnectionPoints(CSvgElement& element);
