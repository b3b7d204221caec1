/*
 * Keeps an image of the viewport together with two tile maps: the tiles waiting to be painted and
 * the tiles last handed out. Edits, scrolls and resizes mark tiles in the first map. TakeInvalid
 * turns them into a region, clears them and remembers them in the second map, so the caller must
 * paint that region, using TouchesTaken to pick what to draw. Resizing, scrolling and zooming
 * reuse the old pixels, which gives the screen something to show until then.
 */
#include "app/ViewPicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

void CViewPicture::Resize(QSize size, qreal ratio)
{
    size = size.expandedTo(QSize(1, 1));
    if (size != m_size || ratio != m_ratio) {
        m_size = size;
        m_ratio = ratio;
        // Rounded up so that a partly covered last pixel exists: 101 wide at ratio 1.25 is 126.25,
        // hence 127 pixels.
        const QSize pixels(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio)));
        // What the old picture showed stays in view until it is painted
        // anew (a large drawing takes several paints).
        QImage resized(pixels, QImage::Format_RGB32);
        resized.setDevicePixelRatio(ratio);
        resized.fill(Qt::white);
        if (!m_image.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(QPointF(0, 0), m_image);
        }
        m_image = std::move(resized);
        // A partial tile at the edge counts as a whole one: a width of 100 gives (100 + 15) / 16 =
        // 7 columns.
        m_nColumns = (size.width() + kTile - 1) / kTile;
        m_nRows = (size.height() + kTile - 1) / kTile;
        m_invalid.assign(static_cast<std::size_t>(m_nColumns) * static_cast<std::size_t>(m_nRows), false);
    }
    // Also runs when size and ratio are unchanged, so each call asks for a full repaint. It brings
    // m_nInvalid in line with the new tile count too.
    InvalidateAll();
}

void CViewPicture::MarkTiles(const QRect& area)
{
    // Clipping keeps the tile indices below inside m_invalid. QRect's right and bottom are
    // inclusive, so x from 10 to 20 marks columns 0 and 1.
    const QRect r = area.intersected(QRect(QPoint(0, 0), m_size));
    if (r.isEmpty())
        return;
    for (int row = r.top() / kTile; row <= r.bottom() / kTile; ++row) {
        for (int column = r.left() / kTile; column <= r.right() / kTile; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nColumns) + static_cast<std::size_t>(column);
            // Counted only when the tile changes, so m_nInvalid stays the exact number of set
            // tiles, however often areas overlap.
            if (!m_invalid[i]) {
                m_invalid[i] = true;
                ++m_nInvalid;
            }
        }
    }
}

void CViewPicture::Invalidate(const QRect& area)
{
    MarkTiles(area);
}

void CViewPicture::InvalidateAll()
{
    std::fill(m_invalid.begin(), m_invalid.end(), true);
    m_nInvalid = static_cast<int>(m_invalid.size());
}

QRegion CViewPicture::TakeInvalid()
{
    QRegion region;
    // Returns before m_taken is replaced, so TouchesTaken goes on answering for the last take that
    // had tiles.
    if (m_nInvalid == 0)
        return region;
    // Each row of tiles as runs of invalid tiles; a run that continues the
    // one of the row above (same columns) extends it downwards.
    std::vector<QRect> rects;
    // Rectangles that reach down to the row just above and may still grow; rects holds the
    // finished ones.
    std::vector<QRect> open;
    for (int row = 0; row < m_nRows; ++row) {
        std::vector<QRect> runs;
        for (int column = 0; column < m_nColumns;) {
            const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nColumns);
            if (!m_invalid[base + static_cast<std::size_t>(column)]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < m_nColumns && m_invalid[base + static_cast<std::size_t>(column)])
                ++column;
            runs.emplace_back(first * kTile, row * kTile, (column - first) * kTile, kTile);
        }
        std::vector<QRect> next;
        for (const QRect& run : runs) {
            // Runs at columns 2 to 4 in rows 0 and 1 start as (32, 0, 48, 16) and become one
            // rectangle, (32, 0, 48, 32). What is left in open after this loop found no
            // continuation and is finished.
            auto above = std::find_if(open.begin(), open.end(), [&](const QRect& r) {
                return r.left() == run.left() && r.width() == run.width() && r.bottom() + 1 == run.top();
            });
            if (above != open.end()) {
                QRect grown = *above;
                grown.setBottom(run.bottom());
                open.erase(above);
                next.push_back(grown);
            } else {
                next.push_back(run);
            }
        }
        rects.insert(rects.end(), open.begin(), open.end());
        open = std::move(next);
    }
    rects.insert(rects.end(), open.begin(), open.end());
    // The runs merged down the rows overlap in their tops and heights, which
    // QRegion::setRects does not accept (it wants Y-X sorted bands of equal
    // height, and clips wrongly otherwise): the union bands them.
    const QRect bounds(QPoint(0, 0), m_size);
    for (const QRect& r : rects)
        region += r.intersected(bounds);
    // Must be copied before the tiles are cleared: TouchesTaken and TouchesAllTaken read it while
    // the caller paints.
    m_taken = m_invalid;
    std::fill(m_invalid.begin(), m_invalid.end(), false);
    m_nInvalid = 0;
    return region;
}

bool CViewPicture::TouchesTaken(const QRect& area) const
{
    const QRect r = area.intersected(QRect(QPoint(0, 0), m_size));
    if (r.isEmpty() || m_taken.empty())
        return false;
    for (int row = r.top() / kTile; row <= r.bottom() / kTile; ++row) {
        const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nColumns);
        for (int column = r.left() / kTile; column <= r.right() / kTile; ++column)
            if (m_taken[base + static_cast<std::size_t>(column)])
                return true;
    }
    return false;
}

bool CViewPicture::TouchesAllTaken() const
{
    // all_of is true for an empty range, so before any take the emptiness test makes the answer
    // false.
    return !m_taken.empty() && std::all_of(m_taken.begin(), m_taken.end(), [](bool b) { return b; });
}

void CViewPicture::Scroll(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    const int width = m_size.width(), height = m_size.height();
    // Nothing of the old picture would remain in view, so there are no pixels to move.
    if (std::abs(dx) >= width || std::abs(dy) >= height) {
        InvalidateAll();
        return;
    }
    // The pixels, moved in place; rows copied in the order that does not
    // overwrite what is still to be copied.
    const int pdx = static_cast<int>(std::lround(dx * m_ratio)), pdy = static_cast<int>(std::lround(dy * m_ratio));
    const int pixelWidth = m_image.width(), pixelHeight = m_image.height();
    const int columns = pixelWidth - std::abs(pdx);
    const std::size_t rowBytes = static_cast<std::size_t>(columns) * 4;
    // Fills target row y from row y - pdy. With pdx = 5 it reads from pixel 0 and writes from
    // pixel 5; with pdx = -5 the other way round. Without a vertical move both ranges lie in the
    // same row and overlap, hence memmove.
    auto copyRow = [&](int y) {
        const int from = y - pdy;
        if (from < 0 || from >= pixelHeight)
            return;
        const uchar* source = m_image.constScanLine(from) + std::max(0, -pdx) * 4;
        uchar* target = m_image.scanLine(y) + std::max(0, pdx) * 4;
        std::memmove(target, source, rowBytes);
    };
    // With pdy = 10, row 50 takes row 40. Going from the top, row 40 would already hold row 30 by
    // then.
    if (pdy > 0) {
        for (int y = pixelHeight - 1; y >= 0; --y)
            copyRow(y);
    } else {
        for (int y = 0; y < pixelHeight; ++y)
            copyRow(y);
    }

    // The invalid tiles move too, onto every tile they now touch.
    std::vector<QRect> moved;
    // Collected in full before the map is cleared, since marking in place would mix old and new
    // positions. Moved by 5, the tile at column 2 covers x from 37 to 52 and marks columns 2 and
    // 3.
    for (int row = 0; row < m_nRows; ++row)
        for (int column = 0; column < m_nColumns; ++column)
            if (m_invalid[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_nColumns) + static_cast<std::size_t>(column)])
                moved.emplace_back(column * kTile + dx, row * kTile + dy, kTile, kTile);
    std::fill(m_invalid.begin(), m_invalid.end(), false);
    m_nInvalid = 0;
    for (const QRect& r : moved)
        MarkTiles(r);

    // The strips that came into view, a pixel wider for a ratio that does
    // not move whole device pixels.
    if (dx > 0)
        MarkTiles(QRect(0, 0, dx + 1, height));
    else if (dx < 0)
        MarkTiles(QRect(width + dx - 1, 0, 1 - dx, height));
    // With dy = -20 and a height of 100, the strip starts at 79 and is 21 high, ending at the last
    // row, 99.
    if (dy > 0)
        MarkTiles(QRect(0, 0, width, dy + 1));
    else if (dy < 0)
        MarkTiles(QRect(0, height + dy - 1, width, 1 - dy));
}

// Marks no tile as invalid; repainting at the new zoom has to be requested separately.
void CViewPicture::ShowScaled(const QTransform& transform, const QColor& uncovered)
{
    // The painter overwrites m_image, so the old pixels are drawn from a separate copy.
    const QImage before = m_image.copy();
    QPainter painter(&m_image);
    // Filled before the transform is set, so that the fill covers the whole viewport and not its
    // scaled image.
    painter.fillRect(QRect(QPoint(0, 0), m_size), uncovered);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setTransform(transform);
    painter.drawImage(QPointF(0, 0), before);
}
