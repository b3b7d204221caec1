/*
 * Declares two shapes that are placed by their bounding rectangle. The rectangle adds corner radii
 * in three forms: as set, doubled for drawing, and relative to an outer rectangle.
 */
#pragma once
// Rectangles (optionally with rounded corners) and ellipses.

#include "model/SvgShape.h"

class CSvgShapeRect : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeRect)
public:
    void Store(CArchive& ar) const override;
    void Load(CArchive& ar) override;
    void SetRelativePosition(const CRect& outer, const CRect& inner) override;
    bool Accept(CSvgShapeVisitor& visitor) override;
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void ResetRelativePosition() override;
    void ApplyRelativePosition(CPoint& p1, CPoint& p2) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
    // Inside its rectangle, but for the pen.
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;

    CSize GetCornerRadii() const { return { m_nCornerRadiusX, m_nCornerRadiusY }; }
    // Takes the values unchecked. SVG output uses them at once, drawing only after the next
    // ApplyRelativePosition, and the relative radii stay as they were.
    void SetCornerRadii(int x, int y)
    {
        m_nCornerRadiusX = x;
        m_nCornerRadiusY = y;
    }
    double GetRelativeRadiusX() const { return m_dRelativeRadiusX; }
    double GetRelativeRadiusY() const { return m_dRelativeRadiusY; }

private:
    std::int32_t m_nCornerRadiusX { 0 };
    std::int32_t m_nCornerRadiusY { 0 };
    // Derived from the radii by ApplyRelativePosition and not stored in the archive.
    double m_dCornerEllipseWidth { 0.0 };
    double m_dCornerEllipseHeight { 0.0 };
    // Set by SetRelativePosition; an archive older than version 4 leaves them as they are, 1.0 in
    // a new object.
    double m_dRelativeRadiusY { 1.0 };
    double m_dRelativeRadiusX { 1.0 };
};

// Has no fields of its own, so storing and loading are left to the base class.
class CSvgShapeEllipse : public CSvgShape {
    DECLARE_SERIAL(CSvgShapeEllipse)
public:
    void AppendSvg(TextAppender& out, int x1, int y1, int x2, int y2, int depth) override;
    void DrawShape(CDC* dc, int left, int top, int right, int bottom) override;
    CRect GetPaintBounds(int x1, int y1, int x2, int y2) const override;
};
