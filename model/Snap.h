#pragma once
// What the trackers share with the drawing view: the grid snap rule, the
// hit-test code of the client area, and repainting the whole view.

#include "platform/Geometry.h"
#include "platform/Window.h"

#include <cmath>
#include <cstdint>

// The hit-test code a cursor query carries when the pointer is over the
// client area; the trackers set their cursors only then.
inline constexpr int HTCLIENT = 1;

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

// Invalidates, erases and repaints everything the view can show: the whole
// canvas in device units.
inline void RedrawWholeView(CWnd* wnd)
{
    if (!wnd)
        return;
    CRect canvas(0, 0, kCanvasSize, kCanvasSize);
    wnd->LPtoDP(canvas);
    wnd->RedrawWindow(canvas);
}

// A pointer position of a drag event in logical units.
inline CPoint EventPointToLogical(const CWnd& wnd, CPoint clientPoint)
{
    wnd.DPtoLP(clientPoint);
    return clientPoint;
}
