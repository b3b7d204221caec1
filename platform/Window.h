#pragma once
// What the editing code needs of the window it draws in: repainting areas,
// converting between logical and device units, a device context prepared
// with the view's scroll origin, mouse capture and cursors. The drawing view
// implements it; tests implement it with a recording fake.

#include "platform/DC.h"
#include "platform/Geometry.h"

#include <memory>

enum class CursorShape { arrow, cross, sizeAll, sizeNWSE, sizeNESW, sizeWE, sizeNS, hand, connector };

// One input event of a modal drag, as the drag loop sees it. Points are in
// client (device) coordinates and may be negative while the captured
// pointer is outside the window.
struct CTrackEvent {
    enum class Kind { mouseMove, leftButtonUp, rightButtonDown, keyDown, captureLost, other };
    Kind kind { Kind::other };
    CPoint point;
    int key { 0 }; // for keyDown: 27 is Esc
};

class CWnd {
public:
    virtual ~CWnd() = default;

    // Invalidate (and erase) a rectangle in device units; repainted later.
    virtual void InvalidateRect(const CRect& deviceRect, bool erase) = 0;
    // Invalidate, erase and repaint a device rectangle at once.
    virtual void RedrawWindow(const CRect& deviceRect) = 0;
    // Repaint what is invalid now.
    virtual void UpdateWindow() = 0;
    // A device context on the client area prepared with the scroll origin.
    virtual std::unique_ptr<CDC> GetDC() = 0;
    // Logical to device units and back (the scroll position).
    virtual CPoint GetScrollOrigin() const = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual void SetCursor(CursorShape shape) = 0;

    // Modal drags. A drag starts only when no window holds the capture; it
    // then pulls events until the button is released, the drag is cancelled
    // or the capture is lost. The view runs a nested event loop for this;
    // tests script the events.
    virtual bool HasCapture() const { return false; }
    virtual bool IsCaptureHeldElsewhere() const { return false; }
    virtual CTrackEvent NextTrackEvent() { return { CTrackEvent::Kind::captureLost, {}, 0 }; }
    // The pointer's position in client coordinates.
    virtual CPoint GetCursorPos() const { return {}; }

    void LPtoDP(CRect& r) const { const CPoint o = GetScrollOrigin(); r.OffsetRect(-o.x, -o.y); }
    void DPtoLP(CPoint& p) const { const CPoint o = GetScrollOrigin(); p.x += o.x; p.y += o.y; }
};
