/*
 * Turns a path into the pixels of its outline, as rectangles one pixel high or wide. PixelOutline
 * builds the dash pattern, has the path flattened into polygons and gives each pair of
 * neighbouring vertices, rounded to pixels, to a SegmentRasteriser. That steps through the part of
 * the segment near the clip and hands the pixels to a RunBuilder, which joins neighbours into
 * runs. The dash phase lives in the rasteriser, so it starts afresh for each figure, while one
 * builder serves the whole path and must be flushed before the list is returned.
 */
#include "platform/qt/QtPixelLines.h"

#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// On and off runs of the cosmetic styled pens, in pixels.
struct DashPattern {
    // Sized for the longest patterns: 18 + 6, 9 + 6 + 3 + 6 and 9 + 5 * 3 all come to 24.
    // MakePattern fills it without a bounds check, so a longer pattern needs a larger array.
    std::array<bool, 24> on { };
    int period { 1 };
    bool solid { true };
};

DashPattern MakePattern(int style)
{
    std::array<int, 6> runs { };
    int count = 0;
    switch (style) {
    case PS_DASH: runs = { 18, 6 }; count = 2; break;
    case PS_DOT: runs = { 3, 3 }; count = 2; break;
    case PS_DASHDOT: runs = { 9, 6, 3, 6 }; count = 4; break;
    case PS_DASHDOTDOT: runs = { 9, 3, 3, 3, 3, 3 }; count = 6; break;
    // PS_SOLID and styles not listed end up here, with the default solid pattern.
    default: return { };
    }
    DashPattern pattern;
    pattern.solid = false;
    pattern.period = 0;
    // Even runs are on and odd ones off. The period doubles as the write index and ends as the sum
    // of the runs: PS_DOT sets entries 0 to 2 on, leaves 3 to 5 off and ends at 6.
    for (int r = 0; r < count; ++r)
        for (int i = 0; i < runs[static_cast<std::size_t>(r)]; ++i)
            pattern.on[static_cast<std::size_t>(pattern.period++)] = r % 2 == 0;
    return pattern;
}

// Products of two coordinates need more than 64 bits.
__extension__ typedef __int128 Wide;

// round(i * d / n) with halves upwards, exactly.
std::int64_t RoundedStep(std::int64_t i, std::int64_t d, std::int64_t n)
{
    // Callers keep i within 0..n and |d| within n, so below this bound 2 * i * d stays under 2^61
    // and the cheap 64-bit path is exact.
    constexpr std::int64_t small = std::int64_t(1) << 30;
    if (n < small && d < small && d > -small) {
        const std::int64_t a = 2 * i * d + n, b = 2 * n;
        const std::int64_t q = a / b;
        // Division truncates towards zero, so a negative inexact quotient is lowered by one to get
        // the floor. With i = 1, d = -3, n = 4, a is -2 and b is 8: q is 0 and the result -1,
        // which is -0.75 rounded.
        return (a % b != 0 && a < 0) ? q - 1 : q;
    }
    const Wide a = Wide(2) * i * d + n, b = Wide(2) * n;
    const Wide q = a / b;
    return static_cast<std::int64_t>((a % b != 0 && a < 0) ? q - 1 : q);
}

// Rounds a coordinate to its pixel, kept well inside the 64-bit range.
std::int64_t PixelOf(qreal v)
{
    // Two clamped coordinates differ by 2e12 at most, so differences and their doubles fit 64 bits
    // with ease; only the products need Wide.
    constexpr qreal limit = 1.0e12;
    return static_cast<std::int64_t>(std::floor(std::clamp<qreal>(v, -limit, limit) + 0.5));
}

// Collects pixels into runs along a row or a column.
class RunBuilder {
public:
    explicit RunBuilder(QList<QRect>& out) : m_out(out) { }
    ~RunBuilder() { Flush(); }
    RunBuilder(const RunBuilder&) = delete;
    RunBuilder& operator=(const RunBuilder&) = delete;

    void Add(int x, int y)
    {
        if (m_open) {
            // A single pixel counts as both a row and a column, so the second pixel decides the
            // direction. Growth works at either end, which lets segments running left or up merge
            // as well.
            const bool row = m_run.height() == 1 && y == m_run.top();
            const bool column = m_run.width() == 1 && x == m_run.left();
            if (row && x == m_run.right() + 1) { m_run.setRight(x); return; }
            if (row && x == m_run.left() - 1) { m_run.setLeft(x); return; }
            if (column && y == m_run.bottom() + 1) { m_run.setBottom(y); return; }
            if (column && y == m_run.top() - 1) { m_run.setTop(y); return; }
            Flush();
        }
        m_run = QRect(x, y, 1, 1);
        m_open = true;
    }
    void AddRun(const QRect& run)
    {
        // The open run goes out first, which keeps the list in drawing order. The run added here
        // is final: a later Add starts a new one.
        Flush();
        m_out.append(run);
    }
    void Flush()
    {
        if (m_open)
            m_out.append(m_run);
        m_open = false;
    }

private:
    QList<QRect>& m_out;
    QRect m_run;
    bool m_open { false };
};

// Must be used for one figure only, with its segments in path order, because m_phase carries over
// from one Segment call to the next. The pattern and the builder are held by reference and must
// outlive it.
class SegmentRasteriser {
public:
    SegmentRasteriser(const DashPattern& pattern, const QRect& clip, RunBuilder& out)
        : m_pattern(pattern), m_clip(clip), m_out(out) { }

    // Pixels from a (included) towards b (excluded); the dash phase moves on
    // by the segment's length in pixels.
    void Segment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
    {
        const std::int64_t dx = x1 - x0, dy = y1 - y0;
        // One step per pixel along the longer axis. From (0, 0) to (5, 2) n is 5, x runs 0 to 4
        // and y takes 0, 0, 1, 1, 2.
        const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
        if (n == 0)
            return;
        const auto [first, last] = VisibleSteps(x0, y0, dx, dy, n);
        if ((dx == 0 || dy == 0) && m_pattern.solid)
            AxisRun(x0, y0, dx, dy, first, last);
        else
            Steps(x0, y0, dx, dy, n, first, last);
        // The phase moves by the full length even when the clip hides the segment, so the dashes
        // don't shift with the clip. With period 6, phase 4 and n = 10 the next segment starts at
        // 2.
        if (!m_pattern.solid)
            m_phase = (m_phase + n % m_pattern.period) % m_pattern.period;
    }

private:
    // One coordinate of the ideal line, x0 + round(i * d / n), kept exactly
    // as a quotient and a remainder while i counts up.
    struct ExactStep {
        ExactStep(std::int64_t start, std::int64_t i, std::int64_t d, std::int64_t n)
            : value(start + RoundedStep(i, d, n)), twiceD(2 * d), twiceN(2 * n)
        {
            // Remainder of (2 i d + n) modulo 2n, in [0, 2n).
            const Wide a = Wide(2) * i * d + n;
            // The remainder takes the sign of a, so a negative one is lifted by 2n to match the
            // floor taken in RoundedStep.
            Wide r = a % twiceN;
            if (r < 0)
                r += twiceN;
            remainder = static_cast<std::int64_t>(r);
        }
        void Next()
        {
            // As |d| is at most n, one correction per step is enough. For d = 2, n = 5 the
            // remainder goes 5, 9, then 13, which becomes 3 and raises the value by one.
            remainder += twiceD;
            if (remainder >= twiceN) { remainder -= twiceN; ++value; }
            else if (remainder < 0) { remainder += twiceN; --value; }
        }
        std::int64_t value, remainder, twiceD, twiceN;
    };

    void Steps(std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy, std::int64_t n, std::int64_t first,
        std::int64_t last)
    {
        ExactStep x(x0, first, dx, n), y(y0, first, dy, n);
        // The steps skipped before first count towards the dash position; below, it also advances
        // for off pixels and for those outside the clip.
        std::int64_t position = m_pattern.solid ? 0 : (m_phase + first) % m_pattern.period;
        for (std::int64_t i = first; i < last; ++i, x.Next(), y.Next()) {
            if (!m_pattern.solid) {
                const bool on = m_pattern.on[static_cast<std::size_t>(position)];
                if (++position == m_pattern.period)
                    position = 0;
                if (!on)
                    continue;
            }
            // VisibleSteps gives a slightly generous range, so each pixel is still tested. This
            // also ensures that the casts to int fit.
            if (x.value >= m_clip.left() && x.value <= m_clip.right() && y.value >= m_clip.top() && y.value <= m_clip.bottom())
                m_out.Add(static_cast<int>(x.value), static_cast<int>(y.value));
        }
    }

    // A solid horizontal or vertical segment: one run, cut to the clip.
    void AxisRun(std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy, std::int64_t first,
        std::int64_t last)
    {
        // Without this an empty range would give a run, since last - 1 lies before first.
        if (first >= last)
            return;
        const std::int64_t sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
        // The step last is excluded. From (10, 4) to (6, 4), unclipped, steps 0 to 3 cover x from
        // 10 down to 7, stored as left 7 and right 10.
        const std::int64_t ax = x0 + sx * first, bx = x0 + sx * (last - 1);
        const std::int64_t ay = y0 + sy * first, by = y0 + sy * (last - 1);
        const std::int64_t left = std::max<std::int64_t>(std::min(ax, bx), m_clip.left());
        const std::int64_t right = std::min<std::int64_t>(std::max(ax, bx), m_clip.right());
        const std::int64_t top = std::max<std::int64_t>(std::min(ay, by), m_clip.top());
        const std::int64_t bottom = std::min<std::int64_t>(std::max(ay, by), m_clip.bottom());
        if (left > right || top > bottom)
            return;
        m_out.AddRun(QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
            QPoint(static_cast<int>(right), static_cast<int>(bottom))));
    }

    // The steps of the segment that can fall inside the clip: a segment far
    // outside costs nothing, however long.
    std::pair<std::int64_t, std::int64_t> VisibleSteps(std::int64_t x0, std::int64_t y0, std::int64_t dx,
        std::int64_t dy, std::int64_t n) const
    {
        // Works in doubles and leaves a margin of one pixel round the clip and one step at either
        // end for rounding. For x0 = -100, dx = n = 1000 and a clip from 0 to 99, a is 99 and b is
        // 200, so steps 98 to 201 remain.
        double lo = 0, hi = static_cast<double>(n);
        const auto limit = [&](std::int64_t start, std::int64_t delta, int min, int max) {
            const double perStep = static_cast<double>(delta) / static_cast<double>(n);
            const double a = min - 1.0 - static_cast<double>(start), b = max + 1.0 - static_cast<double>(start);
            // This coordinate doesn't change, so it rules out either no step or the whole segment;
            // hi = -1 falls below lo, which is at least 0.
            if (perStep == 0) {
                if (a > 0 || b < 0)
                    hi = -1;
                return;
            }
            double t0 = a / perStep, t1 = b / perStep;
            if (t0 > t1)
                std::swap(t0, t1);
            lo = std::max(lo, t0 - 1);
            hi = std::min(hi, t1 + 1);
        };
        limit(x0, dx, m_clip.left(), m_clip.right());
        limit(y0, dy, m_clip.top(), m_clip.bottom());
        if (hi < lo)
            return { 0, 0 };
        return { static_cast<std::int64_t>(std::max(0.0, std::floor(lo))),
            static_cast<std::int64_t>(std::min(static_cast<double>(n), std::ceil(hi))) };
    }

    const DashPattern& m_pattern;
    QRect m_clip;
    RunBuilder& m_out;
    std::int64_t m_phase { 0 };
};

} // namespace

QList<QRect> PixelOutline(const QPainterPath& path, int style, const QRect& clip)
{
    QList<QRect> runs;
    const DashPattern pattern = MakePattern(style);
    RunBuilder builder(runs);
    for (const QPolygonF& figure : path.toSubpathPolygons()) {
        SegmentRasteriser rasteriser(pattern, clip, builder);
        // No closing segment is added here: a figure is closed only if its last vertex repeats the
        // first. A figure with fewer than two vertices gives nothing.
        for (qsizetype i = 0; i + 1 < figure.size(); ++i)
            rasteriser.Segment(PixelOf(figure[i].x()), PixelOf(figure[i].y()), PixelOf(figure[i + 1].x()),
                PixelOf(figure[i + 1].y()));
    }
    // The builder's destructor runs only after the return value is formed, so the last run has to
    // be written out here.
    builder.Flush();
    return runs;
}
