/*
 * Draws rounded rectangles and ellipses through the device context and writes the same figures as
 * SVG. For a rectangle, ApplyRelativePosition turns the corner radii into the full ellipse axes
 * that DrawShape hands to RoundRect, so it has to run before DrawShape. The SVG and archive code
 * work from the plain radii instead.
 */
#include "shapes/SvgShapeRect.h"

#include "platform/Archive.h"
#include "platform/Format.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(CSvgShapeRect, CSvgShape, 4, true)
IMPLEMENT_SERIAL(CSvgShapeEllipse, CSvgShape, 4, true)

void CSvgShapeRect::ApplyRelativePosition(CPoint& p1, CPoint& p2)
{
    CSvgShape::ApplyRelativePosition(p1, p2);
    // RoundRect takes the full width and height of the corner ellipse, so a radius of 8 becomes
    // 16. The doubling is done in double, where no 32-bit radius can overflow. The mapped bounds
    // play no part: corners keep their size when the shape is scaled.
    m_dCornerEllipseWidth = 2.0 * m_nCornerRadiusX;
    m_dCornerEllipseHeight = 2.0 * m_nCornerRadiusY;
}

void CSvgShapeRect::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    // Radii from a damaged file may double past the integer range.
    dc->RoundRect(left, top, right, bottom, TruncateToInt32(m_dCornerEllipseWidth),
                  TruncateToInt32(m_dCornerEllipseHeight));
}

CRect CSvgShapeRect::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    return InflatedClamped(PlacedRect(x1, y1, x2, y2), PenReach(), PenReach());
}

void CSvgShapeRect::SetRelativePosition(const CRect& outer, const CRect& inner)
{
    CSvgShape::SetRelativePosition(outer, inner);
    // Each radius becomes a fraction of the outer rectangle: 10 in a width of 200 gives 0.05.
    // Widening to double first keeps the subtraction from overflowing on extreme coordinates.
    m_dRelativeRadiusY = m_nCornerRadiusY / (static_cast<double>(outer.bottom) - outer.top);
    m_dRelativeRadiusX = m_nCornerRadiusX / (static_cast<double>(outer.right) - outer.left);
}

void CSvgShapeRect::ResetRelativePosition()
{
    CSvgShape::ResetRelativePosition();
    m_dRelativeRadiusY = m_dRelativeRadiusX = 1.0;
}

bool CSvgShapeRect::Accept(CSvgShapeVisitor& visitor)
{
    return visitor.VisitRect(this);
}

void CSvgShapeRect::AppendSvg(TextAppender& out, int left, int top, int right, int bottom, int depth)
{
    // Corners come as drawn; one drawn right to left or upwards would give
    // negative sizes, which SVG rejects, while the screen shows the same
    // rectangle either way.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    TextRun text = out.Line(depth);
    text << "<rect x='";
    text.Int(left) << "' y='";
    text.Int(top) << "' width='";
    // The right and bottom edges are exclusive, hence the 1 taken off: 10 to 50 gives a width of
    // 39. The 64-bit difference cannot overflow.
    text.Int(std::int64_t { right } - left - 1) << "' height='";
    text.Int(std::int64_t { bottom } - top - 1) << "' ";
    // One non-zero radius is enough to write both. SVG wants radii, so they go out undoubled.
    if (m_nCornerRadiusX != 0 || m_nCornerRadiusY != 0) {
        text << "rx='";
        text.Int(m_nCornerRadiusX) << "' ry='";
        text.Int(m_nCornerRadiusY) << "' ";
    }
    text = AppendStyle(text);
    out.End(text << "/>");
}

void CSvgShapeRect::Store(CArchive& ar) const
{
    CSvgShape::Store(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgShapeRect));
    const std::int32_t radii[2] = { m_nCornerRadiusX, m_nCornerRadiusY };
    ar.Write(radii, sizeof radii);
    // Y goes before X here, unlike the radii above; Load reads in this same order, and changing
    // either side alone would swap the values.
    ar << m_dRelativeRadiusY << m_dRelativeRadiusX;
}

void CSvgShapeRect::Load(CArchive& ar)
{
    CSvgShape::Load(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgShapeRect));
    const std::uint32_t schema = ar.GetObjectSchema();
    std::int32_t radii[2];
    ar.ReadExact(radii, sizeof radii);
    m_nCornerRadiusX = radii[0];
    m_nCornerRadiusY = radii[1];
    // Versions before 4 end after the radii.
    if (schema >= 4)
        ar >> m_dRelativeRadiusY >> m_dRelativeRadiusX;
}

void CSvgShapeEllipse::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    dc->Ellipse(left, top, right, bottom);
}

CRect CSvgShapeEllipse::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    return InflatedClamped(PlacedRect(x1, y1, x2, y2), PenReach(), PenReach());
}

void CSvgShapeEllipse::AppendSvg(TextAppender& out, int left, int top, int right, int bottom, int depth)
{
    // Normalised as for the rectangle: the radii must not come out negative.
    const std::int64_t l = std::min(left, right), t = std::min(top, bottom);
    const std::int64_t r = std::max(left, right), b = std::max(top, bottom);
    TextRun text = out.Line(depth);
    text << "<ellipse cx='";
    // The sum is 64-bit, so large coordinates cannot overflow. Edges 10 and 50 give centre 30 and
    // radius 39 / 2, truncated to 19; equal edges give -1 / 2, which truncates to 0.
    text.Int((l + r) / 2) << "' cy='";
    text.Int((t + b) / 2) << "' rx='";
    text.Int((r - l - 1) / 2) << "' ry='";
    text.Int((b - t - 1) / 2) << "' ";
    text = AppendStyle(text);
    out.End(text << "/>");
}
