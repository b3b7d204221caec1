// The drawing view's mouse and keyboard: events converted to drawing units
// and handed to the tools; keyboard moves, double click and the context
// menu.
#include "app/DrawingView.h"

#include "app/CommandTable.h"
#include "app/DravikDoc.h"
#include "app/MenuBuilder.h"
#include "editing/SvgSelectionList.h"
#include "model/SvgElement.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>


namespace {

// The virtual-key codes the view and the drag loops act on.
enum VirtualKey : int {
    vkEnter = 13, vkShift = 16, vkEscape = 27, vkPageUp = 33, vkPageDown = 34, vkEnd = 35, vkHome = 36,
    vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkDelete = 46, vkApps = 93,
};

int VirtualKeyOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkEnter;
    case Qt::Key_Shift: return vkShift;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_PageUp: return vkPageUp;
    case Qt::Key_PageDown: return vkPageDown;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Delete: return vkDelete;
    case Qt::Key_Menu: return vkApps;
    default: return 0;
    }
}

} // namespace

CToolEvent CDravikViewDrawing::ToolEvent(const QMouseEvent* event) const
{
    return { m_transform.ToDrawing(event->position()), event->modifiers().testFlag(Qt::ShiftModifier),
             event->modifiers().testFlag(Qt::ControlModifier) };
}

// Qt events

void CDravikViewDrawing::mousePressEvent(QMouseEvent* event)
{
    if (!m_pTools || BeginPan(event))
        return;
    const CToolEvent e = ToolEvent(event);
    m_ptPointer = e.point;
    if (m_pTools->IsDragging()) {
        // The right button cancels a drag; other buttons do nothing then.
        if (event->button() == Qt::RightButton)
            m_pTools->RightPress(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_bShiftDown = e.shift;
    if (event->button() == Qt::LeftButton) {
        m_pTools->LeftPress(e);
    } else if (event->button() == Qt::RightButton && !m_pTools->RightPress(e)) {
        const QPoint at = m_transform.ToViewport(CRect(e.point.x, e.point.y, e.point.x + 1, e.point.y + 1)).topLeft();
        ShowContextMenu(viewport()->mapToGlobal(at));
    }
}

void CDravikViewDrawing::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pTools || PanTo(event))
        return;
    const CToolEvent e = ToolEvent(event);
    m_ptPointer = e.point;
    if (!m_pTools->IsDragging())
        emit pointerMoved(QPoint(e.point.x, e.point.y));
    m_pTools->Move(e);
    UpdateCursor();
}

void CDravikViewDrawing::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pTools || EndPan(event) || event->button() != Qt::LeftButton)
        return;
    const CToolEvent e = ToolEvent(event);
    m_ptPointer = e.point;
    m_pTools->LeftRelease(e);
}

void CDravikViewDrawing::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click during a point entry is a point like any other, not
    // a request for the properties of what lies under it.
    if (event->button() != Qt::LeftButton || IsTracking() || IsCreating()) {
        mousePressEvent(event);
        return;
    }
    if (!m_pTools)
        return;
    m_ptPointer = ToolEvent(event).point;
    OnDoubleClick(m_ptPointer);
}

void CDravikViewDrawing::keyPressEvent(QKeyEvent* event)
{
    if (SpaceKey(event))
        return;
    const int key = VirtualKeyOf(event);
    // Every key goes to a running drag (Esc cancels it).
    if (m_pTools && m_pTools->KeyDuringDrag(key))
        return;
    if (key != vkShift)
        m_bShiftDown = event->modifiers().testFlag(Qt::ShiftModifier);
    if (!m_pTools || !OnKeyDown(key))
        QAbstractScrollArea::keyPressEvent(event);
}

void CDravikViewDrawing::keyReleaseEvent(QKeyEvent* event)
{
    if (SpaceKey(event))
        return;
    if (event->key() == Qt::Key_Shift)
        m_bShiftDown = false;
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CDravikViewDrawing::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button shows the menu on its own press; the keyboard's menu
    // request comes here when the key itself was not taken.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard && !IsTracking() && m_pTools)
        ShowContextMenu(QCursor::pos());
}

// The handlers

void CDravikViewDrawing::OnDoubleClick(CPoint p)
{
    if (Edit().SelectAt(p.x, p.y)) {
        Edit().EditSelectionProperties();
        DocumentEdited();
    }
}

bool CDravikViewDrawing::OnKeyDown(int key)
{
    CEditDocument& edit = Edit();
    switch (key) {
    case vkEnter: edit.EditSelectionProperties(); break;
    case vkShift: m_bShiftDown = true; return true;
    case vkEscape:
        // An entry in progress ends (a polygon so far is made); else the
        // selection is cleared.
        if (!m_pTools->Escape())
            edit.ClearSelection();
        break;
    case vkLeft: MoveOrResizeSelection(key, -1, 0); break;
    case vkRight: MoveOrResizeSelection(key, 1, 0); break;
    case vkUp: MoveOrResizeSelection(key, 0, -1); break;
    case vkDown: MoveOrResizeSelection(key, 0, 1); break;
    case vkHome: MoveOrResizeSelection(key, -5, 0); break;
    case vkEnd: MoveOrResizeSelection(key, 5, 0); break;
    case vkPageUp: MoveOrResizeSelection(key, 0, -5); break;
    case vkPageDown: MoveOrResizeSelection(key, 0, 5); break;
    case vkDelete: edit.DeleteSelection(); break;
    case vkApps: ShowContextMenu(QCursor::pos()); return true;
    default: return false;
    }
    DocumentEdited();
    return true;
}

void CDravikViewDrawing::MoveOrResizeSelection(int key, int dx, int dy)
{
    // With Shift the second corner of each element moves: it grows or
    // shrinks. A run of presses of one key is one undo step.
    Edit().KeyStep(key, dx, dy, m_bShiftDown);
}

void CDravikViewDrawing::ShowContextMenu(QPoint globalPos)
{
    const std::map<int, QAction*>* actions = m_pActions;
    if (!actions) {
        if (!m_pOwnActions) {
            m_pOwnActions = std::make_unique<CCommandActions>();
            for (const CCommandInfo& command : CommandTable())
                m_pOwnActions->Connect(command.id, [this, id = command.id] { ExecuteCommand(id); });
            m_pOwnActions->SetUpdateQuery([this](int id) { return QueryCommand(id); });
            m_pOwnActions->SetTextQuery([this](int id) {
                return StepMenuTextOf(id, m_pDoc ? Edit().GetUndoName() : std::string(),
                                      m_pDoc ? Edit().GetRedoName() : std::string());
            });
        }
        m_pOwnActions->Refresh();
        actions = &m_pOwnActions->Map();
    } else {
        // The window brings its actions' states up to date.
        emit commandStatesChanged();
    }
    CEditDocument& edit = Edit();
    CContextMenu menu(*actions, this);
    // Paste lands where the menu was asked for.
    menu.SetPasteHandler([this, at = m_ptPointer] {
        if (m_pDoc && !IsTracking() && Edit().PasteClipboardAt(at))
            DocumentEdited();
    });
    menu.Build(edit.GetSelection()->GetFirst(), edit.GetSelectedCount(), edit.CanUndo(), edit.CanPaste());
    // The chosen action runs its command through its own connection.
    menu.Exec(globalPos);
}
