// The drawing view's part in the drags of its tools: a drag ends where it
// stands when the view loses the mouse (focus, another window, hidden), and
// the cursors.
#include "app/DrawingView.h"

#include "app/CommandTable.h"
#include "model/SvgElement.h"
#include "platform/Handles.h"

#include <QEvent>
#include <QWidget>

namespace {

QCursor ToQCursor(CursorShape shape)
{
    switch (shape) {
    case CursorShape::arrow: return Qt::ArrowCursor;
    case CursorShape::cross: return Qt::CrossCursor;
    case CursorShape::sizeAll: return Qt::SizeAllCursor;
    case CursorShape::sizeNWSE: return Qt::SizeFDiagCursor;
    case CursorShape::sizeNESW: return Qt::SizeBDiagCursor;
    case CursorShape::sizeWE: return Qt::SizeHorCursor;
    case CursorShape::sizeNS: return Qt::SizeVerCursor;
    case CursorShape::hand: return Qt::PointingHandCursor;
    case CursorShape::connector: return ConnectorCursor();
    }
    return Qt::ArrowCursor;
}

} // namespace

void CDravikViewDrawing::focusOutEvent(QFocusEvent* event)
{
    if (m_pTools)
        m_pTools->CaptureLost();
    m_bShiftDown = false;
    m_bSpaceDown = false;
    m_panFrom.reset();
    UpdateCursor();
    QAbstractScrollArea::focusOutEvent(event);
}

void CDravikViewDrawing::hideEvent(QHideEvent* event)
{
    if (m_pTools)
        m_pTools->CaptureLost();
    QAbstractScrollArea::hideEvent(event);
}

bool CDravikViewDrawing::event(QEvent* event)
{
    // The trackers' handles keep their size on the screen: while the view
    // handles an event, a pixel is 1 / zoom drawing units to them.
    const CHandleScale scale(1.0 / GetZoom());
    if (event->type() == QEvent::WindowDeactivate && m_pTools)
        m_pTools->CaptureLost();
    return QAbstractScrollArea::event(event);
}

bool CDravikViewDrawing::viewportEvent(QEvent* event)
{
    const CHandleScale scale(1.0 / GetZoom());
    // The scroll position and the zoom stay put under a drag.
    if (IsTracking() && (event->type() == QEvent::Wheel || event->type() == QEvent::NativeGesture))
        return true;
    if (NativeGesture(event))
        return true;
    return QAbstractScrollArea::viewportEvent(event);
}

void CDravikViewDrawing::UpdateCursor()
{
    if (!m_pTools)
        return;
    // A pan, or Space held for one, shows the hand.
    if (m_panFrom || m_bSpaceDown) {
        viewport()->setCursor(m_panFrom ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
        m_cursor.reset();
        return;
    }
    // A drag keeps the cursor it began with.
    const CHandleScale scale(1.0 / GetZoom());
    const std::optional<CursorShape> shape = m_pTools->GetCursor(m_ptPointer);
    if (!shape || m_cursor == shape)
        return;
    m_cursor = shape;
    viewport()->setCursor(ToQCursor(*shape));
}
