#pragma once
// What the trackers share with the tools: the grid snap rule, the canvas,
// and clamped arithmetic.

#include "platform/Geometry.h"

#include <cmath>
#include <cstdint>

// The drawing's canvas, in logical units.
inline constexpr int kCanvasSize = 4096;

// A double clamped into the int32 range (and not-a-number to 0), so that a
// result past the range cannot wrap.
inline std::int32_t ClampToInt32(double value)
{
    if (!(value == value))
        return 0;
    if (value <= -2147483648.0)
        return INT32_MIN;
    if (value >= 2147483647.0)
        return INT32_MAX;
    return static_cast<std::int32_t>(value);
}

// With a snap size s > 0, v becomes s * trunc(v / s + 0.5) in double
// precision (29 -> 20 and 30 -> 40 for s = 20; -30 -> -20); otherwise v.
inline std::int32_t SnapCoordinate(std::int32_t v, int snap)
{
    if (snap <= 0)
        return v;
    const double s = snap;
    return ClampToInt32(s * std::trunc(v / s + 0.5));
}

inline CPoint SnapToGrid(CPoint p, int snap)
{
    return { SnapCoordinate(p.x, snap), SnapCoordinate(p.y, snap) };
}
