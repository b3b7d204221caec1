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
    m_dCornerEllipseWidth = 2.0 * m_nCornerRadiusX;
    m_dCornerEllipseHeight = 2.0 * m_nCornerRadiusY;
}

void CSvgShapeRect::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    // Radii from a damaged file may double past the integer range.
    dc->RoundRect(left, top, right, bottom, TruncateToInt32(m_dCornerEllipseWidth),
                  TruncateToInt32(m_dCornerEllipseHeight));
}

void CSvgShapeRect::SetRelativePosition(const CRect& outer, const CRect& inner)
{
    CSvgShape::SetRelativePosition(outer, inner);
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

void CSvgShapeRect::AppendSvg(std::string& out, int left, int top, int right, int bottom, int depth)
{
    // Corners come as drawn; one drawn right to left or upwards would give
    // negative sizes, which SVG rejects, while the screen shows the same
    // rectangle either way.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    TextAppender text(out);
    text.Indent(depth) << std::string_view("<rect x='");
    text.Int(left) << std::string_view("' y='");
    text.Int(top) << std::string_view("' width='");
    text.Int(std::int64_t { right } - left - 1) << std::string_view("' height='");
    text.Int(std::int64_t { bottom } - top - 1) << std::string_view("' ");
    if (m_nCornerRadiusX != 0 || m_nCornerRadiusY != 0) {
        text << std::string_view("rx='");
        text.Int(m_nCornerRadiusX) << std::string_view("' ry='");
        text.Int(m_nCornerRadiusY) << std::string_view("' ");
    }
    AppendStyle(text);
    text << std::string_view("/>");
    text.Flush();
}

void CSvgShapeRect::Serialize(CArchive& ar)
{
    CSvgShape::Serialize(ar);
    ar.SerializeClass(RUNTIME_CLASS(CSvgShapeRect));
    if (ar.IsStoring()) {
        const std::int32_t radii[2] = { m_nCornerRadiusX, m_nCornerRadiusY };
        ar.Write(radii, sizeof radii);
        ar << m_dRelativeRadiusY << m_dRelativeRadiusX;
    } else {
        const std::uint32_t schema = ar.GetObjectSchema();
        std::int32_t radii[2];
        ar.ReadExact(radii, sizeof radii);
        m_nCornerRadiusX = radii[0];
        m_nCornerRadiusY = radii[1];
        // Versions before 4 end after the radii.
        if (schema >= 4)
            ar >> m_dRelativeRadiusY >> m_dRelativeRadiusX;
    }
}

void CSvgShapeEllipse::DrawShape(CDC* dc, int left, int top, int right, int bottom)
{
    dc->Ellipse(left, top, right, bottom);
}

void CSvgShapeEllipse::AppendSvg(std::string& out, int left, int top, int right, int bottom, int depth)
{
    // Normalised as for the rectangle: the radii must not come out negative.
    const std::int64_t l = std::min(left, right), t = std::min(top, bottom);
    const std::int64_t r = std::max(left, right), b = std::max(top, bottom);
    TextAppender text(out);
    text.Indent(depth) << std::string_view("<ellipse cx='");
    text.Int((l + r) / 2) << std::string_view("' cy='");
    text.Int((t + b) / 2) << std::string_view("' rx='");
    text.Int((r - l - 1) / 2) << std::string_view("' ry='");
    text.Int((b - t - 1) / 2) << std::string_view("' ");
    AppendStyle(text);
    text << std::string_view("/>");
    text.Flush();
}
