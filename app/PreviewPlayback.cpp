#include "app/PreviewPlayback.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

CPreviewPlayback::CPreviewPlayback(QWidget* pane) : QObject(pane), m_pPane(pane)
{
    m_pPane->installEventFilter(this);
    m_reason = Evaluate();
}

void CPreviewPlayback::SetPlayWanted(bool play)
{
    m_bPlayWanted = play;
    Reevaluate();
}

QString CPreviewPlayback::Describe(Reason reason)
{
    switch (reason) {
    case Reason::none: return {};
    case Reason::paused: return tr("Paused");
    case Reason::hidden: return tr("Paused while hidden");
    case Reason::minimized: return tr("Paused while minimized");
    case Reason::inactive: return tr("Paused while the window is inactive");
    case Reason::otherWindow: return tr("Paused while another drawing is active");
    }
    return {};
}

CPreviewPlayback::Reason CPreviewPlayback::Evaluate() const
{
    if (!m_bPlayWanted)
        return Reason::paused;
    if (!m_pPane->isVisible())
        return Reason::hidden;
    const QWidget* window = m_pPane->window();
    if (window->isMinimized())
        return Reason::minimized;
    if (!window->isActiveWindow())
        return Reason::inactive;
    // The current document window, even while a dialog of the main window
    // has the focus (the area has none for a moment after the main window
    // comes back from being minimized).
    const QMdiSubWindow* current = m_pArea ? m_pArea->currentSubWindow() : nullptr;
    if (m_pSubWindow && current && current != m_pSubWindow)
        return Reason::otherWindow;
    return Reason::none;
}

void CPreviewPlayback::Reevaluate()
{
    WatchSurroundings();
    const Reason reason = Evaluate();
    if (reason == m_reason)
        return;
    m_reason = reason;
    emit changed();
}

void CPreviewPlayback::WatchSurroundings()
{
    // The pane is made before it is put into its window: what surrounds it
    // is looked up whenever it may have changed.
    QWidget* window = m_pPane->window();
    if (window != m_pWindow) {
        if (m_pWindow)
            m_pWindow->removeEventFilter(this);
        m_pWindow = window;
        if (m_pWindow && m_pWindow != m_pPane)
            m_pWindow->installEventFilter(this);
    }
    QMdiSubWindow* subWindow = nullptr;
    for (QWidget* w = m_pPane->parentWidget(); w && !subWindow; w = w->parentWidget())
        subWindow = qobject_cast<QMdiSubWindow*>(w);
    if (subWindow != m_pSubWindow) {
        m_pSubWindow = subWindow;
        QMdiArea* area = subWindow ? subWindow->mdiArea() : nullptr;
        if (area != m_pArea) {
            if (m_pArea)
                disconnect(m_pArea, nullptr, this, nullptr);
            m_pArea = area;
            if (m_pArea)
                connect(m_pArea, &QMdiArea::subWindowActivated, this, &CPreviewPlayback::Reevaluate);
        }
    }
}

bool CPreviewPlayback::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::WindowStateChange:
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // After the event has done its work (visibility, state).
        QTimer::singleShot(0, this, &CPreviewPlayback::Reevaluate);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
