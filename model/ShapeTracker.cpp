/*
 * Turns pointer positions into changes of a rectangle and draws its handles or frame. Hit testing
 * and drawing share one table of handle places and one mask of shown handles, so a handle that is
 * drawn is also one that can be grabbed. A drag starts in BeginDrag, which records the handle, the
 * rectangle and the press point; each DragTo then moves edges by the step since the last point,
 * lets AdjustRect change the result and snaps it. EndDrag keeps the result, while CancelDrag first
 * puts the recorded rectangle back.
 */
#include "model/ShapeTracker.h"

#include "model/Snap.h"
#include "model/SvgElement.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr COLORREF kHandleColour = RGB(255, 0, 0);
constexpr COLORREF kFrameColour = RGB(192, 0, 0);
constexpr COLORREF kOutlineColour = RGB(192, 192, 192);
constexpr unsigned kCornerHandles = 0x0F;
// Bits are handle numbers: 0x50 is bits 4 and 6 (hitTop, hitBottom), and 0xA0 below is bits 5 and
// 7 (hitRight, hitLeft).
constexpr unsigned kTopBottomHandles = 0x50;
constexpr unsigned kLeftRightHandles = 0xA0;

std::int32_t Add(std::int32_t v, std::int64_t d)
{
    // The sum is formed in 64 bits and then clamped, so an edge already at INT32_MAX stays there
    // when 1 is added instead of wrapping to the far side.
    return ClampToInt32(static_cast<double>(std::int64_t { v } + d));
}

// Where handle i sits: at the corner or side (right, bottom), or centred
// along a side (cx, cy); it lies inside the rectangle.
struct HandlePlacement {
    bool right;
    bool bottom;
    int cx;
    int cy;
};
// Indexed by handle number, so the rows must keep the order of CShapeTracker::Handle from
// hitTopLeft to hitLeft.
constexpr HandlePlacement kPlacement[8] = {
    { false, false, 0, 0 },  // top-left
    { true, false, 0, 0 },   // top-right
    { true, true, 0, 0 },    // bottom-right
    { false, true, 0, 0 },   // bottom-left
    { false, false, 1, 0 },  // top
    { true, false, 0, 1 },   // right
    { false, true, 1, 0 },   // bottom
    { false, false, 0, 1 },  // left
};

// A handle's point on the (normalised) rectangle and the side of it the
// handle lies on.
struct HandleAnchor {
    double x;
    double y;
    HandlePlace placeX;
    HandlePlace placeY;
};

HandleAnchor AnchorOf(const CRect& r, int handle)
{
    const HandlePlacement& p = kPlacement[handle];
    // A handle on the right or bottom edge is placed before its point and one on the left or top
    // edge after it, which keeps both inside the rectangle.
    auto place = [](bool far, int centred) {
        return centred ? HandlePlace::centred : far ? HandlePlace::before : HandlePlace::after;
    };
    // For a rectangle from (10, 20) to (50, 60), handle 5 gets the point (50, 40), before it in x
    // and centred in y. Midpoints are taken in double, so halves survive and the sum of two large
    // edges cannot overflow.
    return { p.cx ? (double(r.left) + r.right) / 2 : p.right ? r.right : r.left,
             p.cy ? (double(r.top) + r.bottom) / 2 : p.bottom ? r.bottom : r.top, place(p.right, p.cx),
             place(p.bottom, p.cy) };
}

// A pen, brush and raster operation selected for a while, then put back.
class ScopedDrawingState {
public:
    // Each select call returns what was set before, and that is what the members keep for the
    // destructor.
    ScopedDrawingState(CDC* dc, int rop, const LOGPEN& pen, const LOGBRUSH& brush)
        : m_dc(dc), m_rop(dc->SetROP2(rop)), m_pen(dc->SelectPen(pen)), m_brush(dc->SelectBrush(brush))
    {
    }
    ~ScopedDrawingState()
    {
        m_dc->SelectBrush(m_brush);
        m_dc->SelectPen(m_pen);
        m_dc->SetROP2(m_rop);
    }
    // A copy would put the old state back a second time, possibly over a later selection.
    ScopedDrawingState(const ScopedDrawingState&) = delete;
    ScopedDrawingState& operator=(const ScopedDrawingState&) = delete;

private:
    CDC* m_dc;
    int m_rop;
    LOGPEN m_pen;
    LOGBRUSH m_brush;
};

} // namespace

CRect CShapeTracker::GetTrueRect() const
{
    CRect r = m_rect.Normalized();
    return { Add(r.left, -1), Add(r.top, -1), Add(r.right, 1), Add(r.bottom, 1) };
}

CHandleSquare CShapeTracker::GetHandleSquare(int handle) const
{
    // hitBody and hitNothing have no square, so they and other numbers outside 0..7 yield an empty
    // default.
    if (handle < 0 || handle > 7)
        return {};
    const HandleAnchor a = AnchorOf(m_rect.Normalized(), handle);
    return CHandleSquare::At(a.x, a.y, a.placeX, a.placeY, GetHandleSize() * HandleUnitsPerPixel());
}

CRect CShapeTracker::GetHandleRect(int handle) const
{
    if (handle < 0 || handle > 7)
        return {};
    return GetHandleSquare(handle).Bounds();
}

unsigned CShapeTracker::GetHandleMask() const
{
    const CRect r = m_rect.Normalized();
    const double s = GetHandleSize() * HandleUnitsPerPixel();
    unsigned mask = kCornerHandles;
    // The side must exceed three handles plus four screen pixels. With handles 6 units wide at one
    // unit per pixel that is 18 + 4, so the top and bottom middles appear from a width of 23.
    if (double(r.right) - r.left - 3 * s > 4 * HandleUnitsPerPixel())
        mask |= kTopBottomHandles;
    if (double(r.bottom) - r.top - 3 * s > 4 * HandleUnitsPerPixel())
        mask |= kLeftRightHandles;
    return mask;
}

int CShapeTracker::HitTest(int x, int y) const
{
    // From HitTestHandles, hitBody only means that no handle was met, so the body still has to be
    // tested. Handles go first because their reach can extend past the true rectangle.
    if (const int handle = HitTestHandles(x, y); handle != hitBody)
        return handle;
    return GetTrueRect().PtInRect({ x, y }) ? hitBody : hitNothing;
}

int CShapeTracker::HitTestHandles(int x, int y) const
{
    if (GetHandleSize() <= 0)
        return hitBody;
    const double unit = HandleUnitsPerPixel(), s = GetHandleSize() * unit, reach = kHandleReachPixels * unit;
    const CRect r = m_rect.Normalized();
    // Inward the reach would take a small shape's body away.
    const double inwardX = double(r.right) - r.left > 3 * (s + reach) ? reach : 0;
    // With s = 6 and a reach of 2, the inward reach applies only to a side longer than 24.
    const double inwardY = double(r.bottom) - r.top > 3 * (s + reach) ? reach : 0;
    // The unit at v spans v .. v + 1: it meets the span low .. high when
    // they overlap.
    auto meets = [](int v, double low, double high) { return v + 1 > low && v < high; };
    auto span = [&](double start, bool far, int centred, double inward, int v) {
        if (centred)
            return meets(v, start - reach, start + s + reach);
        // The reach always applies outward, the inward part only if granted above. For s = 6 and a
        // reach of 2, a left handle starting at 100 answers over 98..108 on a wide shape and
        // 98..106 on a narrow one.
        return far ? meets(v, start - inward, start + s + reach) : meets(v, start - reach, start + s + inward);
    };
    const unsigned mask = GetHandleMask();
    // The lowest number wins where handles overlap, so corners come before side middles and the
    // top-left corner before the others.
    for (int i = 0; i < 8; ++i) {
        if (!(mask & (1u << i)))
            continue;
        const CHandleSquare square = GetHandleSquare(i);
        const HandlePlacement& p = kPlacement[i];
        if (span(square.left, p.right, p.cx, inwardX, x) && span(square.top, p.bottom, p.cy, inwardY, y))
            return i;
    }
    return hitBody;
}

std::optional<CursorShape> CShapeTracker::GetCursor(int x, int y) const
{
    const int code = HitTest(x, y);
    if (code < 0)
        return std::nullopt;
    // Indexed by hit code 0..8, with the move cursor last for hitBody; the negative hitNothing
    // must have been turned away before.
    static constexpr CursorShape kCursors[9] = {
        CursorShape::sizeNWSE, CursorShape::sizeNESW, CursorShape::sizeNWSE, CursorShape::sizeNESW,
        CursorShape::sizeNS, CursorShape::sizeWE, CursorShape::sizeNS, CursorShape::sizeWE, CursorShape::sizeAll,
    };
    return kCursors[code];
}

void CShapeTracker::Draw(CDC* dc) const
{
    if (m_nStyle == styleHandles) {
        const ScopedDrawingState state(dc, R2_COPYPEN, LOGPEN { PS_SOLID, 1, kHandleColour },
                                       LOGBRUSH { false, RGB(255, 255, 255) });
        const unsigned mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i)))
                continue;
            const HandleAnchor a = AnchorOf(m_rect.Normalized(), i);
            dc->DrawHandle(a.x, a.y, a.placeX, a.placeY, false);
        }
        return;
    }
    const ScopedDrawingState state(dc, R2_COPYPEN, LOGPEN { PS_DOT, 1, kFrameColour }, kNullBrush);
    dc->Rectangle(m_rect);
}

void CShapeTracker::DrawFeedback(CDC* dc)
{
    // Saving the whole state lets the branches below select pens freely; the matching RestoreDC
    // undoes it all, also when the element has no shape and nothing is drawn.
    dc->SaveDC();
    dc->SelectBrush(kNullBrush);
    if (m_pElement) {
        dc->SelectPen(LOGPEN { PS_SOLID, 1, kFeedbackColour });
        if (CSvgShape* shape = m_pElement->GetShape()) {
            const CRect r = m_rect.Normalized();
            shape->DrawOutline(dc, r.left, r.top, r.right, r.bottom);
        }
    } else {
        dc->SelectPen(LOGPEN { PS_DOT, 1, kFeedbackColour });
        dc->Rectangle(m_rect);
    }
    dc->RestoreDC(-1);
}

CRect CShapeTracker::GetFeedbackBounds() const
{
    // An outline stays near its rectangle as the shape's picture does.
    if (m_pElement) {
        if (const CSvgShape* shape = m_pElement->GetShape()) {
            const CRect r = m_rect.Normalized();
            return shape->GetPaintBounds(r.left, r.top, r.right, r.bottom);
        }
    }
    return GetTrueRect();
}

void CShapeTracker::AdjustRect(int, CRect&) { }

void CShapeTracker::MoveHandleTo(int handle, int px, int py)
{
    // The difference of two int coordinates can need 33 bits, so it is taken in 64.
    const std::int64_t dx = std::int64_t { px } - m_ptLast.x;
    const std::int64_t dy = std::int64_t { py } - m_ptLast.y;
    // The edges of the rectangle as stored: for one whose first corner lies
    // right of or below its second, the edge opposite the handle moves.
    CRect r = m_rect;
    switch (handle) {
    case hitTopLeft: r.left = Add(r.left, dx); r.top = Add(r.top, dy); break;
    case hitTopRight: r.right = Add(r.right, dx); r.top = Add(r.top, dy); break;
    case hitBottomRight: r.right = Add(r.right, dx); r.bottom = Add(r.bottom, dy); break;
    case hitBottomLeft: r.left = Add(r.left, dx); r.bottom = Add(r.bottom, dy); break;
    case hitTop: r.top = Add(r.top, dy); break;
    case hitRight: r.right = Add(r.right, dx); break;
    case hitBottom: r.bottom = Add(r.bottom, dy); break;
    case hitLeft: r.left = Add(r.left, dx); break;
    case hitBody:
        r = { Add(r.left, dx), Add(r.top, dy), Add(r.right, dx), Add(r.bottom, dy) };
        break;
    default: break;
    }
    // The hook sees the moved rectangle before snapping, so whatever it sets is still rounded to
    // the grid afterwards.
    AdjustRect(handle, r);
    // All four edges are snapped, not just the moved ones: with a snap of 20, a left edge at 13
    // goes to 20 even while the right handle is dragged.
    if (m_nSnap > 0)
        r = { SnapCoordinate(r.left, m_nSnap), SnapCoordinate(r.top, m_nSnap), SnapCoordinate(r.right, m_nSnap),
              SnapCoordinate(r.bottom, m_nSnap) };
    // No minimum size: a side may pass through the opposite one and the
    // rectangle turn over.
    m_rect = r;
}

void CShapeTracker::BeginDrag(CSvgElement* element, int x, int y, int snap)
{
    // A press that meets no handle gives hitBody, even off the rectangle, and so starts a move;
    // whether the press belongs to the tracker is for the caller to decide.
    m_nHandle = HitTestHandles(x, y);
    // The element is only borrowed and must stay alive until EndDrag drops the pointer.
    m_pElement = element;
    m_nSnap = snap;
    m_rectLast = m_rect;
    m_ptLast = { x, y };
    m_bDragging = true;
}

void CShapeTracker::DragTo(int px, int py)
{
    if (!m_bDragging)
        return;
    MoveHandleTo(m_nHandle, px, py);
    // The snapped point is kept so that small steps add up. With a snap of 20 and an edge at 120,
    // raw steps of 3 would each round back to 120; measured from 120, the pointer reaching 131
    // takes the edge to 140.
    m_ptLast = SnapToGrid({ px, py }, m_nSnap);
}

void CShapeTracker::EndDrag()
{
    // The handle and the starting rectangle stay, so GetDragHandle and HasChanged still answer
    // after the drag.
    m_bDragging = false;
    m_pElement = nullptr;
}

void CShapeTracker::CancelDrag()
{
    m_rect = m_rectLast;
    EndDrag();
}
