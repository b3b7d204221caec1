#pragma once
// The drawing view's back buffer: an image of the viewport's size that holds
// what the screen shows, the area of it that must be painted again from the
// drawing, and the surfaces (device contexts) handed out on it.
//
// One painter stays active on the image for the buffer's life, so that a
// surface held open through a whole drag and the repainting of an area in
// the middle of it share it: the repaint saves and restores the painter's
// state around itself and leaves the surface's drawing state alone.

#include "platform/DC.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>

class CViewBackBuffer {
public:
    CViewBackBuffer();
    ~CViewBackBuffer();
    CViewBackBuffer(const CViewBackBuffer&) = delete;
    CViewBackBuffer& operator=(const CViewBackBuffer&) = delete;

    // A new image of size, all of it damaged. While a surface is open the
    // change waits until ApplyPendingResize, so the surface's painter is not
    // pulled from under it.
    void Resize(QSize size);
    void ApplyPendingResize();
    QSize Size() const { return m_image.size(); }
    const QImage& Image() const { return m_image; }
    QPainter& Painter() { return *m_pPainter; }

    // Device (viewport) pixels that must be painted again from the drawing.
    // The damage is kept as one bounding rectangle: thousands of small
    // areas (every element of a large selection moved by a key) add up
    // in constant time, and painting a little more is harmless.
    void Damage(const QRect& area);
    void DamageAll();
    bool HasDamage() const { return !m_damage.isEmpty(); }
    QRect TakeDamage();

    // A surface on the image whose logical (0, 0) is at origin (the scroll
    // position taken off). onClosed runs when the caller lets it go.
    std::unique_ptr<CDC> OpenSurface(CPoint origin, std::function<void()> onClosed);
    bool IsSurfaceOpen() const { return m_nOpenSurfaces > 0; }

private:
    class Surface;
    void Allocate(QSize size);

    QImage m_image;
    std::unique_ptr<QPainter> m_pPainter;
    QRect m_damage;
    int m_nOpenSurfaces { 0 };
    QSize m_pendingSize;
    bool m_bResizePending { false };
};
