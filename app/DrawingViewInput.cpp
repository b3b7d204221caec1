// The drawing view's mouse and keyboard: the tools, the Pointer tool's
// selection and drags, keyboard moves, double click and the context menu.
#include "app/DrawingView.h"

#include "app/CommandTable.h"
#include "app/DravikDoc.h"
#include "app/MenuBuilder.h"
#include "model/Snap.h"
#include "editing/SvgSelectionList.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/ConnectionPoints.h"
#include "shapes/SvgConnector.h"
#include "shapes/SvgShapePolygon.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include <span>

namespace {

// The virtual-key codes the view and the drag loops act on.
enum VirtualKey : int {
    vkEnter = 13, vkShift = 16, vkEscape = 27, vkPageUp = 33, vkPageDown = 34, vkEnd = 35, vkHome = 36,
    vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkDelete = 46, vkApps = 93,
};

bool IsPointEntryTool(int tool)
{
    return tool == kindPolygon || tool == kindChord || tool == kindArc;
}

CPoint ClientPoint(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return { p.x(), p.y() };
}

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

CPoint CDravikViewDrawing::ToLogical(QPoint viewportPos) const
{
    CPoint p { viewportPos.x(), viewportPos.y() };
    DPtoLP(p);
    return p;
}

// Qt events

void CDravikViewDrawing::mousePressEvent(QMouseEvent* event)
{
    m_ptCursor = ClientPoint(event);
    if (m_bCaptured) {
        const bool right = event->button() == Qt::RightButton;
        QueueTrackEvent({ right ? CTrackEvent::Kind::rightButtonDown : CTrackEvent::Kind::other, m_ptCursor, 0 });
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_bShiftDown = event->modifiers().testFlag(Qt::ShiftModifier);
    const CPoint p = ToLogical(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        OnLeftButtonDown(p, m_bShiftDown);
    else if (event->button() == Qt::RightButton)
        OnRightButtonDown(p);
}

void CDravikViewDrawing::mouseMoveEvent(QMouseEvent* event)
{
    m_ptCursor = ClientPoint(event);
    if (QueueTrackEvent({ CTrackEvent::Kind::mouseMove, m_ptCursor, 0 }))
        return;
    OnMouseMove(ToLogical(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void CDravikViewDrawing::mouseReleaseEvent(QMouseEvent* event)
{
    m_ptCursor = ClientPoint(event);
    if (m_bCaptured) {
        const bool left = event->button() == Qt::LeftButton;
        QueueTrackEvent({ left ? CTrackEvent::Kind::leftButtonUp : CTrackEvent::Kind::other, m_ptCursor, 0 });
        return;
    }
    if (event->button() == Qt::LeftButton)
        OnLeftButtonUp(ToLogical(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void CDravikViewDrawing::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click during a point entry is a point like any other, not
    // a request for the properties of what lies under it.
    if (event->button() != Qt::LeftButton || m_bCaptured || m_bCreating) {
        mousePressEvent(event);
        return;
    }
    m_ptCursor = ClientPoint(event);
    OnDoubleClick(ToLogical(event->position().toPoint()));
}

void CDravikViewDrawing::keyPressEvent(QKeyEvent* event)
{
    const int key = VirtualKeyOf(event);
    if (m_bCaptured) {
        QueueTrackEvent({ CTrackEvent::Kind::keyDown, m_ptCursor, key });
        return;
    }
    if (key != vkShift)
        m_bShiftDown = event->modifiers().testFlag(Qt::ShiftModifier);
    if (!OnKeyDown(key))
        QAbstractScrollArea::keyPressEvent(event);
}

void CDravikViewDrawing::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        m_bShiftDown = false;
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CDravikViewDrawing::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button shows the menu on its own press; the keyboard's menu
    // request comes here when the key itself was not taken.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard && !m_bCaptured)
        ShowContextMenu(QCursor::pos());
}

// The handlers

void CDravikViewDrawing::OnLeftButtonDown(CPoint p, bool shift)
{
    if (shift) {
        ToggleInSelection(p);
        return;
    }
    CEditDocument& edit = Edit();
    if (m_nTool == kindPointer && edit.SelectAt(this, p.x, p.y)) {
        edit.TrackSelection(this, p.x, p.y, GetSnap());
        AfterEdit();
        return;
    }
    if (m_bCreating)
        return; // a point entry goes on
    edit.ClearSelection(this);
    m_bCreating = true;
    m_bOutlineShown = false;
    m_pDragOutline->Begin(p.x, p.y, GetSnap(), m_nTool);
    if (m_nTool == kindConnector)
        CreateConnectorAt(p.x, p.y);
    emit commandStatesChanged();
}

void CDravikViewDrawing::ToggleInSelection(CPoint p)
{
    CSvgElement* element = Edit().GetSvgDocument()->ElementAt(p.x, p.y);
    if (!element)
        return;
    CSvgSelectionList& selection = *Edit().GetSelection();
    if (selection.IndexOf(element) >= 0)
        selection.Remove(element);
    else
        selection.AddElement(element);
    selection.RecomputeBounds();
    RedrawWholeView(this);
    emit commandStatesChanged();
}

void CDravikViewDrawing::OnMouseMove(CPoint p, bool shift)
{
    emit pointerMoved(QPoint(p.x, p.y));
    if (m_bCreating) {
        m_pDragOutline->DragTo(this, p.x, p.y, shift);
        m_bOutlineShown = true;
    }
    UpdateCursor();
}

void CDravikViewDrawing::OnLeftButtonUp(CPoint p, bool shift)
{
    if (!m_bCreating)
        return;
    if (m_nTool == kindPointer) {
        // The band as the last move left it; the release point is not used.
        const CPoint start = m_pDragOutline->GetStart(), end = m_pDragOutline->GetEnd();
        Edit().SelectInRect(this, start.x, start.y, end.x, end.y);
        m_bCreating = false;
        m_bOutlineShown = false;
        RedrawWholeView(this);
        emit commandStatesChanged();
        return;
    }
    m_pDragOutline->DragTo(this, p.x, p.y, shift);
    m_bOutlineShown = true;
    switch (m_nTool) {
    case kindPolygon:
        m_pDragOutline->AddPoint(p.x, p.y);
        return; // ended by the right button
    case kindChord:
    case kindArc:
        m_pDragOutline->AddPoint(p.x, p.y);
        // At least (not exactly) four: an entry begun with the Polygon tool
        // may hold more points already.
        if (m_pDragOutline->GetPoints().size() < kBezierVertexCount)
            return;
        break;
    default: break;
    }
    FinishCreation();
    RedrawWholeView(this);
}

void CDravikViewDrawing::FinishCreation()
{
    if (std::unique_ptr<CSvgElement> element = CreateElement(m_nTool)) {
        element->SetFromDrag(m_pDragOutline->GetStart(), m_pDragOutline->GetEnd());
        auto* polygon = DynamicDowncast<CSvgShapePolygon>(element->GetShape());
        if (polygon && IsPointEntryTool(m_nTool)) {
            std::span<const CPoint> points(m_pDragOutline->GetPoints());
            if (m_nTool != kindPolygon)
                points = points.first(std::min(points.size(), kBezierVertexCount));
            polygon->CreateFromPoints(points);
        }
        m_pDoc->AddElement(std::move(element), this);
    }
    m_nTool = kindPointer;
    m_bCreating = false;
    m_bOutlineShown = false;
    UpdateCursor();
    AfterEdit();
}

void CDravikViewDrawing::CreateConnectorAt(int x, int y)
{
    std::unique_ptr<CSvgElement> element = CreateElement(kindConnector);
    auto* connector = element ? DynamicDowncast<CSvgConnector>(element.get()) : nullptr;
    if (connector) {
        connector->SetPoints(x, y, x, y);
        m_pDoc->AddElement(std::move(element), this);

        // The start sits on the nearest connection point of what lies under
        // the press. A target that offers no points leaves the start free.
        if (CSvgElement* target = Edit().GetSvgDocument()->ElementAt(x, y); target && target->GetShape()) {
            CPointList points;
            CConnectionPointCollector collector(points, *target);
            target->GetShape()->Accept(collector);
            if (!points.IsEmpty()) {
                const int index = points.Nearest(x, y);
                const CPoint at = points.GetAt(index);
                connector->SetStart(target, index);
                connector->SetPoint1(at.x, at.y);
                connector->RedrawArea(this);
            }
        }
        // The free end follows the pointer until the button is released,
        // and attaches to what lies under it.
        Edit().TrackSelection(this, x, y, GetSnap());
        // The end dragged becomes the start, the pressed point the end.
        connector->Reverse();
    }
    m_nTool = kindPointer;
    m_bCreating = false;
    m_bOutlineShown = false;
    UpdateCursor();
    AfterEdit();
}

void CDravikViewDrawing::OnRightButtonDown(CPoint p)
{
    if (m_bCreating && m_nTool == kindPolygon) {
        m_pDragOutline->AddPoint(p.x, p.y);
        FinishCreation();
        RedrawWholeView(this);
        return;
    }
    CEditDocument& edit = Edit();
    if (edit.GetSelectedCount() < 2 && m_nTool == kindPointer && edit.SelectAt(this, p.x, p.y))
        edit.GetSelection()->Redraw(this);
    CPoint device = p;
    const CPoint origin = GetScrollOrigin();
    device.x -= origin.x;
    device.y -= origin.y;
    ShowContextMenu(viewport()->mapToGlobal(QPoint(device.x, device.y)));
}

void CDravikViewDrawing::OnDoubleClick(CPoint p)
{
    if (Edit().SelectAt(this, p.x, p.y)) {
        Edit().EditSelectionProperties(this);
        AfterEdit();
    }
}

bool CDravikViewDrawing::OnKeyDown(int key)
{
    CEditDocument& edit = Edit();
    switch (key) {
    case vkEnter: edit.EditSelectionProperties(this); break;
    case vkShift: m_bShiftDown = true; return true;
    case vkEscape: edit.ClearSelection(this); break; // a point entry goes on
    case vkLeft: MoveOrResizeSelection(-1, 0); break;
    case vkRight: MoveOrResizeSelection(1, 0); break;
    case vkUp: MoveOrResizeSelection(0, -1); break;
    case vkDown: MoveOrResizeSelection(0, 1); break;
    case vkHome: MoveOrResizeSelection(-5, 0); break;
    case vkEnd: MoveOrResizeSelection(5, 0); break;
    case vkPageUp: MoveOrResizeSelection(0, -5); break;
    case vkPageDown: MoveOrResizeSelection(0, 5); break;
    case vkDelete: edit.DeleteSelection(this); break;
    case vkApps: ShowContextMenu(QCursor::pos()); return true;
    default: return false;
    }
    AfterEdit();
    return true;
}

void CDravikViewDrawing::MoveOrResizeSelection(int dx, int dy)
{
    // With Shift the second corner of each element moves: it grows or
    // shrinks.
    if (m_bShiftDown)
        Edit().ResizeSelection(this, dx, dy);
    else
        Edit().MoveSelection(this, dx, dy);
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
        }
        m_pOwnActions->Refresh();
        actions = &m_pOwnActions->Map();
    } else {
        // The window brings its actions' states up to date.
        emit commandStatesChanged();
    }
    CEditDocument& edit = Edit();
    CContextMenu menu(*actions, this);
    menu.Build(edit.GetSelection()->GetFirst(), edit.GetSelectedCount(), edit.CanUndo(), edit.CanPaste());
    // The chosen action runs its command through its own connection.
    menu.Exec(globalPos);
}
