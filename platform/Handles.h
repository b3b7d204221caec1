#pragma once
// The trackers' handles keep their size on the screen: kHandlePixels screen
// pixels wide and hit kHandleReachPixels around them, at every zoom. The
// view that hands pointer events to the trackers says how large one of its
// pixels is in drawing units (CHandleScale, for the time it handles an
// event); without a view (the model's own tests, tools) a pixel is a unit.
// The surface a handle is drawn on sizes it in its own pixels
// (CDC::DrawHandle).

#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>

inline constexpr int kHandlePixels = 7;
inline constexpr int kHandleReachPixels = 4;

// Drawing units per screen pixel, for the trackers' hit tests.
double HandleUnitsPerPixel();

// Sets the units per pixel for its lifetime, then puts the one before back.
class CHandleScale {
public:
    explicit CHandleScale(double unitsPerPixel);
    ~CHandleScale();
    CHandleScale(const CHandleScale&) = delete;
    CHandleScale& operator=(const CHandleScale&) = delete;

private:
    double m_previous;
};

// Where a handle lies beside its point, along one axis.
enum class HandlePlace : int { before = -1, centred = 0, after = 1 };

// A handle's square in drawing units: from its point, size units wide, on
// the side place says.
struct CHandleSquare {
    double left { 0 };
    double top { 0 };
    double size { 0 };

    static double Start(double at, HandlePlace place, double size)
    {
        switch (place) {
        case HandlePlace::before: return at - size;
        case HandlePlace::centred: return at - size / 2;
        case HandlePlace::after: break;
        }
        return at;
    }
    static CHandleSquare At(double x, double y, HandlePlace placeX, HandlePlace placeY, double size)
    {
        return { Start(x, placeX, size), Start(y, placeY, size), size };
    }
    // The whole units the square starts in, as many as it is wide (at
    // least one).
    CRect Bounds() const
    {
        auto start = [](double v) { return static_cast<int>(std::clamp(std::floor(v + 1e-9), -1e9, 1e9)); };
        const int width = std::max(1, static_cast<int>(std::ceil(size - 1e-9)));
        const int l = start(left), t = start(top);
        return { l, t, l + width, t + width };
    }
};
