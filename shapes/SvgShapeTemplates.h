#pragma once
// The five flow-chart symbols, each drawn by fixed proportions of its
// bounds: terminator (a rectangle with round ends), document (a sheet with
// a wavy bottom edge), hard disk (a cylinder), offline storage (a band with
// a convex left end and a concave right end) and actor (a stick figure).
//
// They store nothing beyond the shape base, and visitors see them as plain
// shapes. Their fields are layout caches, recomputed from the bounds at the
// start of every paint; the SVG text is computed from the bounds in 64 bits,
// so it is exact even where the drawing surface saturates.
//
// Interiors are painted only when the shape's brush is filled, with the
// brush the surface holds (the one the base's Draw selected). Reversed
// bounds (a shape dragged leftwards or upwards) give the upright symbol.

#include "model/SvgShape.h"

#include <array>

class CSvgShapeTerminator : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeTerminator)
public:
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
    // Inside its rectangle, but for the pen.
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;

private:
    void Layout(int left, int top, int right, int bottom);

    CRect m_rcLeftCap;
    CRect m_rcMiddle;
    CRect m_rcRightCap;
};

class CSvgShapeDocument : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeDocument)
public:
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
    // Inside its rectangle, but for the pen.
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;

private:
    void Layout(int left, int top, int right, int bottom);

    // P0 to P3 the straight outline, P4 (equal to P3) the start of the wavy
    // bottom, P5 and P6 its control points, P7 its end.
    std::array<CPoint, 8> m_pt { };
};

class CSvgShapeHarddisk : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeHarddisk)
public:
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
    // Inside its rectangle, but for the pen.
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;

private:
    void Layout(int left, int top, int right, int bottom);

    CRect m_rcTop;
    CRect m_rcBottom;
    CPoint m_ptTopLeft;
    CPoint m_ptBottomLeft;
    CPoint m_ptBottomRight;
    CPoint m_ptTopRight;
};

class CSvgShapeStorage : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeStorage)
public:
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
    // Inside its rectangle, but for the pen and the ellipse of its right
    // end, which a flat band draws whole.
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;
};

class CSvgShapeActor : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeActor)
public:
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
    // Inside its rectangle, but for the pen.
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;

    static constexpr std::size_t kBodyPointCount = 13;

private:
    void Layout(int left, int top, int right, int bottom);

    CRect m_rcHead;
    std::array<CPoint, kBodyPointCount> m_ptBody { };
};
