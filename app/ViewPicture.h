#pragma once
// The drawing view's cached picture: the drawing as the screen shows it
// (background, grid, elements, no handles or feedback), for the visible
// part of the canvas, at the screen's device-pixel ratio. The parts edits
// changed are marked invalid and painted again from the drawing before the
// next paint; everything else is copied to the screen as it is. A scroll
// moves the picture and marks only the strip that came into view.
//
// Areas are in viewport pixels (device-independent). Invalid parts are
// kept as tiles, so thousands of small changes (every element of a large
// selection moved by a key) add up in constant time and still repaint
// only where they are.

#include <QImage>
#include <QRegion>
#include <QTransform>
#include <QSize>

#include <vector>

class CViewPicture {
public:
    static constexpr int kTile = 16;

    // A picture of size at ratio, all of it invalid.
    void Resize(QSize size, qreal ratio);
    QSize Size() const { return m_size; }
    qreal Ratio() const { return m_ratio; }
    // The picture, in device pixels, with the ratio set.
    const QImage& Image() const { return m_image; }
    QImage& Image() { return m_image; }

    void Invalidate(const QRect& area);
    void InvalidateAll();
    bool HasInvalid() const { return m_nInvalid > 0; }
    // The invalid parts, now valid for the caller to paint.
    QRegion TakeInvalid();
    // The pixels of the picture as it was before a zoom, moved and scaled
    // by transform (old viewport pixels to new), until the parts are
    // painted anew; what it does not cover takes the colour.
    void ShowScaled(const QTransform& transform, const QColor& uncovered);
    // Whether area meets a part the last TakeInvalid handed out: what a
    // repaint of those parts must draw.
    bool TouchesTaken(const QRect& area) const;
    // Whether the last TakeInvalid handed out every tile.
    bool TouchesAllTaken() const;

    // The picture's content moves by (dx, dy) viewport pixels; what came
    // into view is invalid.
    void Scroll(int dx, int dy);

private:
    void MarkTiles(const QRect& area);

    QImage m_image;
    QSize m_size;
    qreal m_ratio { 1 };
    int m_nColumns { 0 };
    int m_nRows { 0 };
    std::vector<bool> m_invalid;
    std::vector<bool> m_taken;
    int m_nInvalid { 0 };
};
