/*
 * Packs colours into one integer and does the point and rectangle arithmetic that drawing and hit
 * testing rest on. Everything is a plain value with no shared state, usable in constant
 * expressions. A rectangle may hold its corners in either order, and nothing sorts them until
 * NormalizeRect or Normalized is called.
 */
#pragma once
// Integer geometry in logical units: one unit per pixel, y growing downwards.
// Rectangles exclude their right and bottom edges.

#include <algorithm>
#include <cstdint>

using COLORREF = std::uint32_t; // 0x00BBGGRR

// Each channel keeps only its low 8 bits, so 256 becomes 0 rather than 255. RGB(255, 128, 0) gives
// 0x000080FF, with red in the lowest byte.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct CPoint {
    std::int32_t x { 0 };
    std::int32_t y { 0 };

    constexpr CPoint() = default;
    constexpr CPoint(std::int32_t px, std::int32_t py) : x(px), y(py) { }
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    std::int32_t cx { 0 };
    std::int32_t cy { 0 };
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
    std::int32_t left { 0 };
    std::int32_t top { 0 };
    std::int32_t right { 0 };
    std::int32_t bottom { 0 };

    constexpr CRect() = default;
    constexpr CRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
        : left(l), top(t), right(r), bottom(b) { }
    constexpr CRect(CPoint a, CPoint b) : left(a.x), top(a.y), right(b.x), bottom(b.y) { }

    // 64-bit, so corners from a damaged file far apart cannot overflow.
    constexpr std::int64_t Width() const { return std::int64_t { right } - left; }
    constexpr std::int64_t Height() const { return std::int64_t { bottom } - top; }
    constexpr CPoint TopLeft() const { return { left, top }; }
    constexpr CPoint BottomRight() const { return { right, bottom }; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }

    // Swaps each axis on its own, so (10, 2, 4, 8) becomes (4, 2, 10, 8).
    constexpr void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    constexpr CRect Normalized() const
    {
        CRect r = *this;
        r.NormalizeRect();
        return r;
    }
    // Moves both edges of an axis outwards, so the width grows by 2 * dx; negative values shrink
    // the rectangle.
    constexpr void InflateRect(std::int32_t dx, std::int32_t dy)
    {
        left -= dx; top -= dy; right += dx; bottom += dy;
    }
    constexpr void OffsetRect(std::int32_t dx, std::int32_t dy)
    {
        left += dx; top += dy; right += dx; bottom += dy;
    }
    // Left and top edges are inside, right and bottom edges outside.
    constexpr bool PtInRect(CPoint p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};
