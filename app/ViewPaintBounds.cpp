#include "app/ViewPaintBounds.h"

#include "model/SvgElement.h"
#include "model/SvgShape.h"
#include "shapes/SvgShapeGroup.h"

#include <algorithm>
#include <cstdint>

namespace {

// Arrow heads reach 28 units from a line's ends; a few more for the pixels
// of the outline itself.
constexpr std::int64_t kFixedMargin = 32;

bool IsFraction(double v)
{
    return v >= 0.0 && v <= 1.0;
}

// The shape is drawn inside its element's rectangle (with the margin of its
// pen and of the curves that bulge a little out of it). Text can run past
// its box, a group's members and shapes placed by other fractions (from a
// damaged file) anywhere: those are always drawn.
bool StaysNearItsRectangle(const CSvgShape& shape)
{
    if (shape.HasText() || DynamicDowncast<CSvgShapeGroup>(&shape))
        return false;
    if (!(shape.GetRelativePosition() == RelativePosition {}))
        return false;
    return std::all_of(shape.GetPrecisePoints().begin(), shape.GetPrecisePoints().end(),
                       [](const kvPoint& p) { return IsFraction(p.x) && IsFraction(p.y); });
}

} // namespace

bool MayPaintInto(const CSvgElement& element, const CRect& area)
{
    const CSvgShape* shape = element.GetShape();
    if (!shape)
        return false; // an element without a shape draws nothing
    if (!StaysNearItsRectangle(*shape))
        return true;

    const CRect r = element.GetRect().Normalized();
    const kvPen* pen = shape->GetPen();
    // A shape's curves (the document's wavy bottom) stay within half its
    // size beyond the rectangle.
    const std::int64_t margin = kFixedMargin + (pen ? std::max(0, pen->GetWidth()) : 0) +
                                std::max(r.Width(), r.Height()) / 2;
    return std::int64_t { r.left } - margin < area.right && std::int64_t { r.right } + margin > area.left &&
           std::int64_t { r.top } - margin < area.bottom && std::int64_t { r.bottom } + margin > area.top;
}
