#pragma once
// Arithmetic for shapes laid out at any coordinates. Proportions of the
// bounds are taken in 64 bits, so that bounds spanning more than the int32
// range (damaged files, far-away groups) never overflow; the SVG text gets
// the exact values, the drawing surface gets them saturated to int32.

#include "platform/Geometry.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <string>

// Truncation toward zero. NaN gives 0 and values beyond +-2^62 saturate, so
// the conversion is defined for any double (fractions read from a file can
// be anything).
inline std::int64_t TruncToInt64(double v)
{
    constexpr double limit = 4611686018427387904.0; // 2^62
    if (v != v)
        return 0;
    if (v >= limit)
        return std::int64_t { 1 } << 62;
    if (v <= -limit)
        return -(std::int64_t { 1 } << 62);
    return static_cast<std::int64_t>(v);
}

inline std::int32_t SaturateToInt32(std::int64_t v)
{
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : v > hi ? hi : v);
}

struct Point64 {
    std::int64_t x { 0 };
    std::int64_t y { 0 };
};

inline CPoint SaturatedPoint(std::int64_t x, std::int64_t y)
{
    return { SaturateToInt32(x), SaturateToInt32(y) };
}

inline CPoint SaturatedPoint(const Point64& p)
{
    return SaturatedPoint(p.x, p.y);
}

inline CRect SaturatedRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
    return { SaturateToInt32(l), SaturateToInt32(t), SaturateToInt32(r), SaturateToInt32(b) };
}

// The bounds a template shape is laid out in. Every proportion is the
// product of the width or height with a double factor, truncated toward zero
// and then added to the left or top edge: l + trunc(w * k), never a rounded
// value.
//
// The corners arrive as drawn, so a shape dragged leftwards or upwards gets
// reversed ones. They are normalised: the symbol stays upright, the way the
// tracker's outline shows it, and its SVG has no negative radii, which SVG
// rejects.
struct ShapeBounds {
    ShapeBounds(int left, int top, int right, int bottom)
        : l(std::min(left, right)), t(std::min(top, bottom)), r(std::max(left, right)), b(std::max(top, bottom)),
          w(r - l), h(b - t) { }

    // The factors lie in [0, 1] and the sizes within 2^32, so the products
    // always fit: a plain truncation, without TruncToInt64's range checks.
    std::int64_t PartOfWidth(double k) const { return Part(w, k); }
    std::int64_t PartOfHeight(double k) const { return Part(h, k); }
    std::int64_t X(double k) const { return l + PartOfWidth(k); }
    std::int64_t Y(double k) const { return t + PartOfHeight(k); }

    std::int64_t l, t, r, b, w, h;

private:
    static std::int64_t Part(std::int64_t size, double k)
    {
        assert(k >= 0.0 && k <= 1.0);
        return static_cast<std::int64_t>(static_cast<double>(size) * k);
    }
};

