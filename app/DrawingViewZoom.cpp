// The drawing view's zoom and pan: the zoom commands, Ctrl with the wheel
// about the pointer, a touchpad's pinch, the wheel's scrolling (Shift for
// sideways), and panning with the middle button or with Space held.
//
// The scroll bars count viewport pixels of the canvas at the current zoom;
// the view transform's origin is their position divided by the zoom, so a
// scroll always moves the picture by whole pixels. A canvas smaller than
// the viewport is shown centred.
#include "app/DrawingView.h"

#include "app/CommandIds.h"
#include "editing/SvgSelectionList.h"
#include "model/Snap.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// The steps of Zoom In and Zoom Out, in percent.
constexpr std::array kZoomLadder = { 10, 15, 20, 25, 33, 50, 67, 75, 100, 125, 150, 200, 300,
                                     400, 600, 800, 1200, 1600, 2400, 3200 };
// One wheel notch (120 eighths of a degree) under Ctrl zooms by this much.
constexpr double kWheelZoomFactor = 1.25;
// Room around what Zoom to Fit and Zoom to Selection show, in viewport pixels.
constexpr int kZoomMargin = 8;

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

double CDravikViewDrawing::NextZoomStep(double zoom, int direction)
{
    // A little tolerance, so that 33% (a third, from Zoom to Fit) steps on.
    const double percent = zoom * 100;
    if (direction > 0) {
        for (int step : kZoomLadder)
            if (step > percent + 0.5)
                return step / 100.0;
        return CViewTransform::kMaxZoom;
    }
    for (auto it = kZoomLadder.rbegin(); it != kZoomLadder.rend(); ++it)
        if (*it < percent - 0.5)
            return *it / 100.0;
    return CViewTransform::kMinZoom;
}

QSize CDravikViewDrawing::CanvasPixels() const
{
    const int side = static_cast<int>(std::ceil(kCanvasSize * m_transform.GetZoom()));
    return { side, side };
}

QPoint CDravikViewDrawing::CanvasOffset() const
{
    const QSize canvas = CanvasPixels(), size = viewport()->size();
    return { std::max(0, (size.width() - canvas.width()) / 2), std::max(0, (size.height() - canvas.height()) / 2) };
}

void CDravikViewDrawing::SetZoom(double zoom, std::optional<QPointF> anchor)
{
    zoom = std::clamp(zoom, CViewTransform::kMinZoom, CViewTransform::kMaxZoom);
    if (zoom == m_transform.GetZoom())
        return;
    const QPointF at = anchor.value_or(QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
    const double before = m_transform.GetZoom();
    CancelRenderJob();
    const QPointF originBefore = m_transform.GetOrigin();
    const QPointF drawing = at / before + originBefore;
    m_transform.SetZoom(zoom);
    // The scroll bars take the new canvas size, then the position that
    // keeps the drawing point under the anchor.
    m_bZooming = true;
    UpdateScrollBars();
    const QPoint offset = CanvasOffset();
    horizontalScrollBar()->setValue(Round(drawing.x() * zoom - at.x() + offset.x()));
    verticalScrollBar()->setValue(Round(drawing.y() * zoom - at.y() + offset.y()));
    m_bZooming = false;
    SyncTransform();
    // Until the picture is painted anew at the new scale, it shows the old
    // one scaled.
    const QPointF shift = (originBefore - m_transform.GetOrigin()) * zoom;
    const double scale = zoom / before;
    m_picture.ShowScaled(QTransform(scale, 0, 0, scale, shift.x(), shift.y()), QColor(160, 160, 160));
    m_picture.InvalidateAll();
    FeedbackChanged();
    viewport()->update();
    emit zoomChanged(zoom);
    emit commandStatesChanged();
}

void CDravikViewDrawing::ZoomToArea(const CRect& drawingArea)
{
    const CRect area = drawingArea.Normalized();
    const double width = static_cast<double>(std::max<std::int64_t>(1, area.Width()));
    const double height = static_cast<double>(std::max<std::int64_t>(1, area.Height()));
    const double roomX = std::max(1, viewport()->width() - 2 * kZoomMargin);
    const double roomY = std::max(1, viewport()->height() - 2 * kZoomMargin);
    SetZoom(std::min(roomX / width, roomY / height));
    // The area's centre at the viewport's centre.
    const double zoom = m_transform.GetZoom();
    const QPoint offset = CanvasOffset();
    const double cx = (area.left + width / 2) * zoom, cy = (area.top + height / 2) * zoom;
    horizontalScrollBar()->setValue(Round(cx - viewport()->width() / 2.0 + offset.x()));
    verticalScrollBar()->setValue(Round(cy - viewport()->height() / 2.0 + offset.y()));
    SyncTransform();
}

CRect CDravikViewDrawing::GetFitArea() const
{
    const CRect canvas(0, 0, kCanvasSize, kCanvasSize);
    if (!m_pDoc)
        return canvas;
    bool any = false;
    CRect extent;
    for (const auto& element : Edit().GetSvgDocument()->GetList().Items()) {
        const CRect r = element->GetPaintBounds();
        extent = any ? CRect(std::min(extent.left, r.left), std::min(extent.top, r.top), std::max(extent.right, r.right),
                             std::max(extent.bottom, r.bottom))
                     : r;
        any = true;
    }
    return any ? extent : canvas;
}

bool CDravikViewDrawing::ExecuteZoomCommand(int id)
{
    switch (id) {
    case ID_VIEW_ZOOM_IN: SetZoom(NextZoomStep(GetZoom(), 1)); return true;
    case ID_VIEW_ZOOM_OUT: SetZoom(NextZoomStep(GetZoom(), -1)); return true;
    case ID_VIEW_ZOOM_ACTUAL: SetZoom(1); return true;
    case ID_VIEW_ZOOM_FIT: ZoomToArea(GetFitArea()); return true;
    case ID_VIEW_ZOOM_SELECTION:
        if (m_pDoc && Edit().GetSelectedCount() > 0)
            ZoomToArea(Edit().GetSelection()->GetBounds());
        return true;
    default: return false;
    }
}

// The wheel and the touchpad

void CDravikViewDrawing::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // A notch is 120; a touchpad sends its motion in smaller parts.
        const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
        if (delta != 0)
            SetZoom(GetZoom() * std::pow(kWheelZoomFactor, delta / 120.0), event->position());
        return;
    }
    // Pixels when the device gives them (touchpads), else the lines a
    // notch scrolls; Shift turns a vertical motion sideways.
    QPoint pixels = event->pixelDelta();
    if (pixels.isNull()) {
        const QPoint angle = event->angleDelta();
        const int perNotch = QApplication::wheelScrollLines() * horizontalScrollBar()->singleStep();
        pixels = QPoint(angle.x() * perNotch / 120, angle.y() * perNotch / 120);
    }
    if (modifiers.testFlag(Qt::ShiftModifier) && pixels.x() == 0)
        pixels = QPoint(pixels.y(), 0);
    if (event->inverted())
        pixels = -pixels;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - pixels.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - pixels.y());
}

bool CDravikViewDrawing::NativeGesture(QEvent* event)
{
    if (event->type() != QEvent::NativeGesture)
        return false;
    const auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() != Qt::ZoomNativeGesture)
        return false;
    // The value is the change of scale since the last event of the pinch.
    SetZoom(GetZoom() * (1 + gesture->value()), gesture->position());
    event->accept();
    return true;
}

// Panning

bool CDravikViewDrawing::BeginPan(const QMouseEvent* event)
{
    const bool middle = event->button() == Qt::MiddleButton;
    const bool spaceDrag = event->button() == Qt::LeftButton && m_bSpaceDown;
    if (IsTracking() || IsPanning() || !(middle || spaceDrag))
        return false;
    m_panFrom = event->position();
    UpdateCursor();
    return true;
}

bool CDravikViewDrawing::PanTo(const QMouseEvent* event)
{
    if (!m_panFrom)
        return false;
    const QPointF step = event->position() - *m_panFrom;
    m_panFrom = event->position();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - Round(step.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() - Round(step.y()));
    return true;
}

bool CDravikViewDrawing::EndPan(const QMouseEvent* event)
{
    if (!m_panFrom)
        return false;
    if (event->buttons() & (Qt::MiddleButton | Qt::LeftButton))
        return true; // the other button of the two is still down
    m_panFrom.reset();
    UpdateCursor();
    return true;
}

bool CDravikViewDrawing::SpaceKey(const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (event->isAutoRepeat())
        return m_bSpaceDown;
    const bool down = event->type() == QEvent::KeyPress;
    if (down && IsTracking())
        return false;
    m_bSpaceDown = down;
    UpdateCursor();
    return true;
}
