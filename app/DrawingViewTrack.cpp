// The drawing view's part in the modal drags: the mouse capture, the nested
// event loop that hands the drag its input events, and the cursors.
#include "app/DrawingView.h"

#include "app/CommandTable.h"
#include "model/Snap.h"
#include "model/SvgElement.h"

#include <QEvent>
#include <QEventLoop>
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

void CDravikViewDrawing::SetCapture()
{
    m_trackEvents.clear();
    m_bCaptured = true;
    viewport()->grabMouse();
}

void CDravikViewDrawing::ReleaseCapture()
{
    const bool wasCaptured = m_bCaptured;
    m_bCaptured = false;
    m_trackEvents.clear();
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    if (m_pTrackLoop)
        m_pTrackLoop->quit();
    if (wasCaptured)
        UpdateCursor();
}

bool CDravikViewDrawing::IsCaptureHeldElsewhere() const
{
    const QWidget* grabber = QWidget::mouseGrabber();
    return grabber && grabber != viewport();
}

bool CDravikViewDrawing::QueueTrackEvent(const CTrackEvent& event)
{
    if (!m_bCaptured)
        return false;
    m_trackEvents.push_back(event);
    if (m_pTrackLoop)
        m_pTrackLoop->quit();
    return true;
}

CTrackEvent CDravikViewDrawing::NextTrackEvent()
{
    // What the drag has drawn so far reaches the screen while it waits.
    viewport()->update();
    while (m_bCaptured && m_trackEvents.empty()) {
        if (IsCaptureHeldElsewhere())
            return { CTrackEvent::Kind::captureLost, {}, 0 };
        QEventLoop loop;
        m_pTrackLoop = &loop;
        loop.exec();
        m_pTrackLoop = nullptr;
    }
    if (m_trackEvents.empty())
        return { CTrackEvent::Kind::captureLost, {}, 0 };
    const CTrackEvent event = m_trackEvents.front();
    m_trackEvents.pop_front();
    return event;
}

void CDravikViewDrawing::focusOutEvent(QFocusEvent* event)
{
    QueueTrackEvent({ CTrackEvent::Kind::captureLost, {}, 0 });
    m_bShiftDown = false;
    QAbstractScrollArea::focusOutEvent(event);
}

void CDravikViewDrawing::hideEvent(QHideEvent* event)
{
    QueueTrackEvent({ CTrackEvent::Kind::captureLost, {}, 0 });
    QAbstractScrollArea::hideEvent(event);
}

bool CDravikViewDrawing::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        QueueTrackEvent({ CTrackEvent::Kind::captureLost, {}, 0 });
    return QAbstractScrollArea::event(event);
}

bool CDravikViewDrawing::viewportEvent(QEvent* event)
{
    // The scroll position stays put under a drag: the drag's surface was
    // opened at it.
    if (m_bCaptured && event->type() == QEvent::Wheel)
        return true;
    return QAbstractScrollArea::viewportEvent(event);
}

void CDravikViewDrawing::SetCursor(CursorShape shape)
{
    if (m_cursor == shape)
        return;
    m_cursor = shape;
    viewport()->setCursor(ToQCursor(shape));
}

void CDravikViewDrawing::UpdateCursor()
{
    if (m_bCaptured || !m_pDoc)
        return;
    if (m_nTool != kindPointer) {
        SetCursor(CursorShape::cross);
        return;
    }
    // Over a handle or the body of the selection the selection's tracker
    // sets its own sizing cursor.
    if (!Edit().SetSelectionCursor(this, HTCLIENT))
        SetCursor(CursorShape::arrow);
}
