#pragma once
// How the drawing view maps drawing units to its viewport's pixels (device
// independent): the drawing point shown at the viewport's top-left corner
// (the scroll position) and the zoom, viewport pixels per drawing unit.
// The screen's device-pixel ratio comes on top of this, in the painter.
// Everything the view converts between its events, its repaints and the
// drawing's change notices goes through here.

#include "platform/Geometry.h"

#include <QPoint>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>

class CViewTransform {
public:
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 32.0;

    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom) { m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom); }
    // The drawing point at the viewport's top-left corner.
    QPointF GetOrigin() const { return m_origin; }
    void SetOrigin(QPointF origin) { m_origin = origin; }

    // The drawing point under a viewport position.
    CPoint ToDrawing(QPointF viewport) const
    {
        return { Floor(viewport.x() / m_zoom + m_origin.x()), Floor(viewport.y() / m_zoom + m_origin.y()) };
    }
    // The viewport pixels that show anything of a drawing rectangle.
    QRect ToViewport(const CRect& drawing) const
    {
        const CRect r = drawing.Normalized();
        const double left = (r.left - m_origin.x()) * m_zoom, top = (r.top - m_origin.y()) * m_zoom;
        const double right = (r.right - m_origin.x()) * m_zoom, bottom = (r.bottom - m_origin.y()) * m_zoom;
        const int l = Floor(left), t = Floor(top), rr = Ceil(right), b = Ceil(bottom);
        return QRect(QPoint(l, t), QPoint(rr - 1, b - 1));
    }
    // The drawing units any of a viewport rectangle's pixels shows.
    CRect ToDrawing(const QRect& viewport) const
    {
        const double left = viewport.left() / m_zoom + m_origin.x(), top = viewport.top() / m_zoom + m_origin.y();
        const double right = (viewport.right() + 1) / m_zoom + m_origin.x();
        const double bottom = (viewport.bottom() + 1) / m_zoom + m_origin.y();
        return { Floor(left), Floor(top), Ceil(right), Ceil(bottom) };
    }
    // Drawing units to viewport pixels, for a painter on the viewport.
    QTransform ToViewportTransform() const
    {
        return QTransform::fromScale(m_zoom, m_zoom) * QTransform::fromTranslate(-m_origin.x() * m_zoom, -m_origin.y() * m_zoom);
    }

private:
    // Held far inside int, so that Qt's width arithmetic cannot overflow.
    static int Clamp(double v) { return static_cast<int>(std::clamp(v, -double(1 << 24), double(1 << 24))); }
    static int Floor(double v) { return Clamp(std::floor(v)); }
    static int Ceil(double v) { return Clamp(std::ceil(v)); }

    double m_zoom { 1.0 };
    QPointF m_origin;
};
