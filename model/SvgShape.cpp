/*
 * Holds what shapes have in common: a pen, a brush, a position relative to the owner's rectangle,
 * and two point lists. Draw and AppendSvgPlaced take the owner's corners, map them through the
 * relative position and hand the result to DrawShape and AppendSvg, which work with final
 * coordinates. The paint bounds map the corners too, so they follow a shape placed inside a group.
 * Load reads in the order Store writes and takes the owner from the archive, since it is not
 * stored.
 */
#include "model/SvgShape.h"

#include "model/SvgElement.h"
#include "platform/Archive.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

IMPLEMENT_SERIAL(CSvgShape, CObject, 4, true)

namespace {

constexpr std::uint32_t kPointRecordTag = 0x00464544;
// A four-byte tag, four zero bytes, then x and y of eight bytes each.
constexpr std::size_t kPreciseRecordBytes = 24;
constexpr std::size_t kIntegerRecordBytes = 8;
// Precise points are read and written this many records at a time.
constexpr std::size_t kPreciseChunk = 32;

} // namespace

std::int32_t TruncateToInt32(double value)
{
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // clamp would pass a NaN through, and casting a NaN or an out-of-range double to an integer is
    // undefined. Otherwise the fraction is dropped toward zero: 2.9 gives 2, -2.9 gives -2, and
    // 3000000000 gives 2147483647.
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(std::clamp(value, lowest, highest));
}

CSvgShape::CSvgShape() = default;

CSvgShape::~CSvgShape() = default;

void CSvgShape::SetRelativePosition(const CRect& outer, const CRect& inner)
{
    auto fraction = [](double numerator, double denominator) {
        // An inner edge on the outer left or top gives 0 without dividing, which avoids 0/0 when
        // the outer rectangle has no extent.
        return numerator != 0.0 ? numerator / denominator : 0.0;
    };
    const double width = static_cast<double>(outer.right) - outer.left;
    const double height = static_cast<double>(outer.bottom) - outer.top;
    // For outer (0, 0)-(200, 100) and inner (50, 25)-(150, 75), x0 and y0 become 0.25, x1 and y1
    // become 0.75. MapCorners turns them back into coordinates.
    m_rel.x0 = fraction(static_cast<double>(inner.left) - outer.left, width);
    m_rel.x1 = fraction(static_cast<double>(inner.right) - outer.left, width);
    m_rel.y0 = fraction(static_cast<double>(inner.top) - outer.top, height);
    m_rel.y1 = fraction(static_cast<double>(inner.bottom) - outer.top, height);
}

void CSvgShape::SetBrushStyle(const kvBrush& brush)
{
    m_brush.CopyStyle(brush);
}

void CSvgShape::SetPenStyle(const kvPen& pen)
{
    m_pen.CopyStyle(pen);
}

bool CSvgShape::Accept(CSvgShapeVisitor& visitor)
{
    return visitor.VisitShape(this);
}

CSvgShapeText* CSvgShape::GetText()
{
    return nullptr;
}

const CSvgShapeText* CSvgShape::GetText() const
{
    return nullptr;
}

bool CSvgShape::HasText() const
{
    return false;
}

std::unique_ptr<kvPen> CSvgShape::SetPen(std::unique_ptr<kvPen> pen)
{
    if (!pen)
        return nullptr; // a shape always has a pen
    // The pen is held by value: the new one is copied in, and the old one goes back as a separate
    // object that can be passed to SetPen again to restore it.
    auto previous = std::make_unique<kvPen>(m_pen);
    m_pen = *pen;
    return previous;
}

std::unique_ptr<kvBrush> CSvgShape::SetBrush(std::unique_ptr<kvBrush> brush)
{
    if (!brush)
        return nullptr;
    auto previous = std::make_unique<kvBrush>(m_brush);
    m_brush = *brush;
    return previous;
}

void CSvgShape::AppendSvg(TextAppender& out, int, int, int, int, int depth)
{
    out.Indent(depth) << "<shape>";
}

std::string CSvgShape::GetSvg(int x1, int y1, int x2, int y2, int depth)
{
    return AppendedText([&](TextAppender& out) { AppendSvg(out, x1, y1, x2, y2, depth); });
}

void CSvgShape::AppendSvgPlaced(TextAppender& out, int x1, int y1, int x2, int y2, int depth)
{
    CPoint p1(x1, y1), p2(x2, y2);
    ApplyRelativePosition(p1, p2);
    AppendSvg(out, p1.x, p1.y, p2.x, p2.y, depth);
}

std::string CSvgShape::GetSvgPlaced(int x1, int y1, int x2, int y2, int depth)
{
    return AppendedText([&](TextAppender& out) { AppendSvgPlaced(out, x1, y1, x2, y2, depth); });
}

TextRun CSvgShape::AppendStyle(TextRun out) const
{
    out = m_pen.AppendSvgStroke(out);
    out << ' ';
    return m_brush.AppendSvgFill(out);
}

void CSvgShape::Draw(CDC* dc, int x1, int y1, int x2, int y2)
{
    CPoint p1(x1, y1), p2(x2, y2);
    ApplyRelativePosition(p1, p2);
    m_pen.Select(dc);
    m_brush.Select(dc);
    DrawShape(dc, p1.x, p1.y, p2.x, p2.y);
    m_pen.Unselect(dc);
    m_brush.Unselect(dc);
}

void CSvgShape::DrawOutline(CDC* dc, int x1, int y1, int x2, int y2)
{
    // Neither pen nor brush is selected here, so DrawShape paints with whatever the caller has
    // selected in dc.
    CPoint p1(x1, y1), p2(x2, y2);
    ApplyRelativePosition(p1, p2);
    DrawShape(dc, p1.x, p1.y, p2.x, p2.y);
}

void CSvgShape::ResetRelativePosition()
{
    m_rel = RelativePosition { };
}

void CSvgShape::ApplyRelativePosition(CPoint& p1, CPoint& p2)
{
    MapCorners(p1, p2);
}

void CSvgShape::MapCorners(CPoint& p1, CPoint& p2) const
{
    // A shape outside any group fills its rectangle: the mapping below would
    // give back the same integers, exactly.
    if (m_rel == RelativePosition { })
        return;
    // The extents and the first corner are saved before p1 and p2 are overwritten, as the results
    // need them. For (100, 100)-(300, 200) and fractions 0.25 and 0.75 the corners become (150,
    // 125) and (250, 175). Corners in reverse order give negative extents and stay reversed.
    const double dx = static_cast<double>(p2.x) - p1.x;
    const double dy = static_cast<double>(p2.y) - p1.y;
    const double left = p1.x, top = p1.y;
    p2.x = TruncateToInt32(dx * m_rel.x1 + left);
    p2.y = TruncateToInt32(dy * m_rel.y1 + top);
    p1.x = TruncateToInt32(dx * m_rel.x0 + left);
    p1.y = TruncateToInt32(dy * m_rel.y0 + top);
}

void CSvgShape::DrawShape(CDC*, int, int, int, int) { }

CRect InflatedClamped(const CRect& r, std::int64_t dx, std::int64_t dy)
{
    // The sums are made in 64 bits and then limited, so an edge near the end of the 32-bit range
    // stops there instead of wrapping round.
    auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    return { clamp(std::int64_t { r.left } - dx), clamp(std::int64_t { r.top } - dy), clamp(std::int64_t { r.right } + dx),
             clamp(std::int64_t { r.bottom } + dy) };
}

CRect CSvgShape::PlacedRect(int x1, int y1, int x2, int y2) const
{
    CPoint p1(x1, y1), p2(x2, y2);
    MapCorners(p1, p2);
    return CRect(p1, p2).Normalized();
}

int CSvgShape::PenReach() const
{
    // Half a wide pen's width (round ends and joins), and a pixel or two
    // for the outline of thin ones. A wide dashed pen is mitred as in SVG,
    // whose miter limit of 4 lets a sharp corner reach twice the width.
    const int width = std::clamp(m_pen.GetWidth(), 0, kMaxPenWidth);
    const int style = m_pen.GetStyle();
    // The range test relies on the styles from PS_DASH to PS_DASHDOTDOT having consecutive values.
    const bool mitred = width > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT;
    // A solid pen 10 wide reaches 10 / 2 + 2 = 7, a dashed one 2 * 10 + 2 = 22.
    return (mitred ? 2 * width : width / 2) + 2;
}

void CSvgShape::ForEachPaintArea(int x1, int y1, int x2, int y2, const std::function<void(const CRect&)>& take) const
{
    take(GetPaintBounds(x1, y1, x2, y2));
}

CRect CSvgShape::GetPaintBounds(int x1, int y1, int x2, int y2) const
{
    const CRect r = PlacedRect(x1, y1, x2, y2);
    // Half the longer side is added, so painting that far outside the rectangle is still covered:
    // 100 by 40 with a pen 1 wide gives 2 + 50 = 52 on every side.
    const std::int64_t reach = PenReach() + std::max(r.Width(), r.Height()) / 2;
    return InflatedClamped(r, reach, reach);
}

void CSvgShape::Store(CArchive& ar) const
{
    ar.SerializeClass(GetRuntimeClass());
    ar << m_rel.x0 << m_rel.x1 << m_rel.y0 << m_rel.y1;
    m_pen.Store(ar);
    m_brush.Store(ar);

    ar.WriteCount(static_cast<std::uint32_t>(m_precisePoints.size()));
    // The records go through a block on the stack, a chunk at a time.
    std::uint8_t block[kPreciseChunk * kPreciseRecordBytes];
    for (std::size_t first = 0; first < m_precisePoints.size(); first += kPreciseChunk) {
        // The last chunk may be short: 70 points go out as 32, 32 and 6 records.
        const std::size_t n = std::min(kPreciseChunk, m_precisePoints.size() - first);
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t* record = block + i * kPreciseRecordBytes;
            const std::uint32_t tag = kPointRecordTag, zero = 0;
            std::memcpy(record, &tag, 4);
            std::memcpy(record + 4, &zero, 4);
            std::memcpy(record + 8, &m_precisePoints[first + i].x, 8);
            std::memcpy(record + 16, &m_precisePoints[first + i].y, 8);
        }
        ar.Write(block, n * kPreciseRecordBytes);
    }

    ar.WriteCount(static_cast<std::uint32_t>(m_points.size()));
    // The points go out as they lie in memory, so a point must stay exactly kIntegerRecordBytes
    // long.
    ar.Write(m_points.data(), m_points.size() * kIntegerRecordBytes);
}

void CSvgShape::Load(CArchive& ar)
{
    ar.SerializeClass(GetRuntimeClass());
    m_pOwner = DynamicDowncast<CSvgElement>(ar.GetCurrentElement());
    ar >> m_rel.x0 >> m_rel.x1 >> m_rel.y0 >> m_rel.y1;
    m_pen.Load(ar);
    m_brush.Load(ar);

    // Most shapes have no point lists: empty ones cost nothing more.
    const std::uint32_t preciseCount = ar.ReadCount(kPreciseRecordBytes);
    m_precisePoints.resize(preciseCount);
    std::uint8_t block[kPreciseChunk * kPreciseRecordBytes];
    for (std::size_t first = 0; first < preciseCount; first += kPreciseChunk) {
        const std::size_t n = std::min<std::size_t>(kPreciseChunk, preciseCount - first);
        ar.ReadExact(block, n * kPreciseRecordBytes);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t* record = block + i * kPreciseRecordBytes;
            std::memcpy(&m_precisePoints[first + i].x, record + 8, 8);
            std::memcpy(&m_precisePoints[first + i].y, record + 16, 8);
        }
    }

    const std::uint32_t count = ar.ReadCount(kIntegerRecordBytes);
    m_points.resize(count);
    // An empty vector may have a null data pointer, so nothing is read into it.
    if (count != 0)
        ar.ReadExact(m_points.data(), count * kIntegerRecordBytes);
}

std::unique_ptr<CSvgShape> CSvgShape::Clone() const
{
    // The owner is not among the stored fields, so whoever puts the copy into an element sets it
    // with SetOwner.
    return CloneThroughArchive<CSvgShape>(*this);
}
