// Dashed outlines that reach far beyond the page: their pieces over the page.
#include "app/picture/HpdfDC.h"

#include "app/picture/HpdfContent.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The page's length and breadth many times over: beyond what any drawing's
// outline runs, and few dashes for a reader.
constexpr double kFarFactor = 16;
constexpr double kFarMinimum = 100000;

} // namespace

bool CHpdfDC::ReachesFarBeyondPage(const Path& path) const
{
    // The control points' polygon is at least as long as the outline.
    const double limit = kFarFactor * (m_pageWidth + m_pageHeight) + kFarMinimum;
    double length = 0;
    for (std::size_t i = 2; i + 1 < path.xy.size(); i += 2)
        length += std::hypot(path.xy[i] - path.xy[i - 2], path.xy[i + 1] - path.xy[i - 1]);
    return length > limit;
}

void CHpdfDC::WriteDashedOnPage(const Path& path)
{
    const bool cosmetic = m_state.pen.width <= 1;
    const std::span<const double> dashes = Dashes(m_state.pen.style, cosmetic);
    const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0);
    // The page grown by what a pen's ends and joins reach.
    const double margin = (cosmetic ? 1.0 : std::min(m_state.pen.width, kMaxPenWidth) * 2.0) + 2;
    const double left = -margin, top = -margin, right = m_pageWidth + margin, bottom = m_pageHeight + margin;

    double along = 0; // how far the subpath has run
    double startX = 0, startY = 0, atX = 0, atY = 0;
    bool pieceOpen = false;
    double pieceEndX = 0, pieceEndY = 0;
    const auto endPiece = [&] {
        if (pieceOpen)
            m_content << "S\n";
        pieceOpen = false;
    };
    // A straight stretch: its part over the page (Liang-Barsky), joined to
    // the piece before when it carries straight on from it.
    const auto line = [&](double toX, double toY) {
        const double dx = toX - atX, dy = toY - atY, length = std::hypot(dx, dy);
        double t0 = 0, t1 = 1;
        const auto clip = [&](double p, double q) {
            if (p == 0)
                return q >= 0;
            const double r = q / p;
            if (p < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            return t0 <= t1;
        };
        const bool visible = clip(-dx, atX - left) && clip(dx, right - atX) && clip(-dy, atY - top)
            && clip(dy, bottom - atY);
        if (visible && length > 0) {
            const double fromX = atX + t0 * dx, fromY = atY + t0 * dy;
            if (!(pieceOpen && t0 == 0 && fromX == pieceEndX && fromY == pieceEndY)) {
                endPiece();
                WriteDash(dashes, period > 0 ? std::fmod(along + t0 * length, period) : 0);
                m_content << fromX << fromY << "m\n";
                pieceOpen = true;
            }
            pieceEndX = atX + t1 * dx;
            pieceEndY = atY + t1 * dy;
            m_content << pieceEndX << pieceEndY << "l\n";
            if (t1 < 1)
                endPiece();
        } else {
            endPiece();
        }
        along += length;
        atX = toX;
        atY = toY;
    };
    const auto curve = [&](const double* c) {
        const double minX = std::min({ atX, c[0], c[2], c[4] }), maxX = std::max({ atX, c[0], c[2], c[4] });
        const double minY = std::min({ atY, c[1], c[3], c[5] }), maxY = std::max({ atY, c[1], c[3], c[5] });
        if (maxX < left || minX > right || maxY < top || minY > bottom) {
            // Unseen: only its length counts, halfway between chord and
            // control polygon.
            const double chord = std::hypot(c[4] - atX, c[5] - atY);
            const double polygon = std::hypot(c[0] - atX, c[1] - atY) + std::hypot(c[2] - c[0], c[3] - c[1])
                + std::hypot(c[4] - c[2], c[5] - c[3]);
            endPiece();
            along += (chord + polygon) / 2;
            atX = c[4];
            atY = c[5];
            return;
        }
        // Over the page: as straight stretches, a few units each at most
        // where it shows.
        const double x0 = atX, y0 = atY;
        const double span = std::max(maxX - minX, maxY - minY);
        const int steps = static_cast<int>(std::clamp(span / 4, 8.0, 4096.0));
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps, u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
            line(a * x0 + b * c[0] + d * c[2] + e * c[4], a * y0 + b * c[1] + d * c[3] + e * c[5]);
        }
    };

    std::size_t at = 0;
    const double* xy = path.xy.data();
    for (const Path::Op op : path.ops) {
        switch (op) {
        case Path::Op::move:
            endPiece();
            atX = startX = xy[at];
            atY = startY = xy[at + 1];
            along = 0;
            at += 2;
            break;
        case Path::Op::line:
            line(xy[at], xy[at + 1]);
            at += 2;
            break;
        case Path::Op::cubic:
            curve(xy + at);
            at += 6;
            break;
        case Path::Op::close:
            line(startX, startY);
            break;
        case Path::Op::rect: {
            const double x = xy[at], y = xy[at + 1], w = xy[at + 2], h = xy[at + 3];
            endPiece();
            atX = startX = x;
            atY = startY = y;
            along = 0;
            line(x + w, y);
            line(x + w, y + h);
            line(x, y + h);
            line(x, y);
            at += 4;
            break;
        }
        }
    }
    endPiece();
    // The dash pattern on the page is no longer the pen's.
    m_pageState.dashStyle = -1;
}
