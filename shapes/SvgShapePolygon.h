#pragma once
// Shapes built from clicked points rather than a dragged rectangle: the
// closed, filled polygon, the curve (one cubic Bézier segment, stroked only)
// and the chord (that segment closed by a straight line back to its start,
// stroked and filled).
//
// The vertices live in the shape base's two point lists, one entry per
// vertex in click order: the precise list holds each vertex as fractions of
// the shape's bounds (x 0..1 left to right, y 0..1 top to bottom), the
// integer list holds the vertices in drawing coordinates as last placed.
// Every placement (drawing, writing SVG) recomputes the integer list from
// the fractions, so the vertices follow the element when it is moved or
// resized, and a drawing saved afterwards stores the placed vertices.
//
// Point entry, as the drawing view uses it:
//   1. collect the clicked drawing coordinates (the Polygon tool until the
//      right button, the Curve and Chord tools exactly kBezierVertexCount
//      clicks);
//   2. create the element for the tool (CreateElement), which gives the
//      shape its owner;
//   3. CreateFromPoints(points) on the element's shape (reach it with
//      DynamicDowncast<CSvgShapePolygon>, which also matches curves and
//      chords): the vertices become the points and the element's two corner
//      points become their bounding box, so the shape is placed exactly
//      where it was clicked.

#include "model/SvgShape.h"

#include <cstddef>
#include <span>
#include <vector>

// The vertices of a curve or a chord: start point, first control point,
// second control point, end point.
inline constexpr std::size_t kBezierVertexCount = 4;

class CSvgShapePolygon : public CSvgShape {
    DECLARE_SERIAL(CSvgShapePolygon)
public:
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    // Visitors see the whole family (curves and chords too) as polygons.
    bool Accept(CSvgShapeVisitor& visitor) override;
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    // Maps the bounds through the relative position, then places every
    // vertex by its fractions inside the mapped bounds.
    void ApplyRelativePosition(CPoint& p1, CPoint& p2) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
    // The box of the vertices as they would be placed in these bounds (a
    // curve lies inside the box of its control points), and the pen.
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;

    // Sets the vertices from clicked drawing coordinates, in click order,
    // and the owning element's corner points to their bounding box. Until
    // the next placement the integer list holds each vertex's offset from
    // the box's top-left corner. An empty list leaves no vertices and the
    // element's points unchanged.
    void CreateFromPoints(std::span<const CPoint> points);
    // The vertices as last placed.
    const std::vector<CPoint>& GetVertices() const { return m_points; }
};

// The Curve tool's shape. Draws and writes the first four vertices; with
// fewer than four it draws and writes nothing. The brush is not used.
class CSvgShapeArc : public CSvgShapePolygon {
    DECLARE_SERIAL(CSvgShapeArc)
public:
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
};

// The Chord tool's shape: the curve closed by the line from its end point
// back to its start, filled with the brush. Vertex counts as for the curve.
class CSvgShapeChord : public CSvgShapePolygon {
    DECLARE_SERIAL(CSvgShapeChord)
public:
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
};
