#include "app/DrawingView.h"

#include "app/CanvasGestures.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/DravikDoc.h"
#include "app/MenuBuilder.h"
#include "model/Snap.h"
#include "model/SvgElement.h"

#include <QMenu>
#include <QScrollBar>

CDravikViewDrawing::CDravikViewDrawing(CDravikDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_pDoc(doc)
{
    setFocusPolicy(Qt::StrongFocus);
    // The pointer position is shown and point entry follows the pointer
    // with no button held.
    viewport()->setMouseTracking(true);
    // Painting covers the whole viewport from the cached picture.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    horizontalScrollBar()->setSingleStep(kGridStep);
    verticalScrollBar()->setSingleStep(kGridStep);
    if (m_pDoc) {
        m_pTools = std::make_unique<CDrawingTools>(m_pDoc->Edit(), static_cast<CToolObserver*>(this));
        m_pDoc->Edit().AddChangeListener(this);
        connect(m_pDoc, &CDravikDoc::updateViews, this, &CDravikViewDrawing::OnDocumentUpdated);
        connect(m_pDoc, &CDravikDoc::closing, this, &CDravikViewDrawing::OnDocumentClosing);
    }
    UpdateScrollBars();
    UpdateCursor();
    // Typing into texts in place, stencils dropped, the pointer leaving.
    InstallCanvasGestures(*this);
}

CDravikViewDrawing::~CDravikViewDrawing()
{
    // The gestures go while the view is whole (a text typed is kept).
    delete FindCanvasGestures(*this);
    // A drag still running is cancelled while the document is whole.
    OnDocumentClosing();
}

void CDravikViewDrawing::OnDocumentClosing()
{
    if (!m_pDoc)
        return;
    CancelRenderJob();
    m_pOverviewJob.reset();
    m_overviewScale = 0;
    m_overview = CViewPicture();
    m_overviewLevels.clear();
    m_pTools.reset();
    m_pDoc->Edit().RemoveChangeListener(this);
    disconnect(m_pDoc, nullptr, this, nullptr);
    m_pDoc = nullptr;
    m_picture.InvalidateAll();
    viewport()->update();
}

CEditDocument& CDravikViewDrawing::Edit() const
{
    return m_pDoc->Edit();
}

int CDravikViewDrawing::GetTool() const
{
    return m_pTools ? m_pTools->GetTool() : kindPointer;
}

void CDravikViewDrawing::SetTool(int tool)
{
    if (m_pTools)
        m_pTools->SetTool(tool);
}

bool CDravikViewDrawing::IsCreating() const
{
    return m_pTools && m_pTools->IsCreating();
}

const CDragOutline& CDravikViewDrawing::GetDragOutline() const
{
    static const CDragOutline none;
    return m_pTools ? m_pTools->GetDragOutline() : none;
}

bool CDravikViewDrawing::IsTracking() const
{
    return m_pTools && m_pTools->IsDragging();
}

void CDravikViewDrawing::CancelDrag()
{
    if (m_pTools)
        m_pTools->CancelDrag();
}

// The tools' notices

void CDravikViewDrawing::FeedbackChanged()
{
    // The area the feedback covered, and the one it covers now (with room
    // for the halo).
    QRect now;
    if (m_pTools) {
        const CRect bounds = m_pTools->GetFeedbackBounds();
        if (!bounds.IsRectEmpty())
            now = m_transform.ToViewport(bounds).adjusted(-3, -3, 3, 3);
    }
    viewport()->update(m_feedbackArea.united(now).intersected(viewport()->rect()));
    m_feedbackArea = now;
}

void CDravikViewDrawing::ToolStateChanged()
{
    UpdateCursor();
    emit commandStatesChanged();
}

void CDravikViewDrawing::DocumentEdited()
{
    // This view's edit: the document's other windows and the command states
    // follow (the pictures follow the change notices).
    if (m_pDoc)
        m_pDoc->UpdateAllViews(this, CDravikDoc::hintRedraw);
    emit commandStatesChanged();
}

void CDravikViewDrawing::OnDocumentUpdated(QObject* sender, int)
{
    // Another window's edit, an undo, a stencil inserted: the command states
    // may have changed. What changed on the screen came as change notices.
    if (sender != this)
        emit commandStatesChanged();
}

namespace {

// The document's own commands, which the window routes to the document.
bool IsDocumentCommand(int id)
{
    return id == idViewSvg || id == idSaveSvg || id == idPreview || id == idSaveStencil;
}

int ToolOfCommand(int id)
{
    const CCommandInfo* info = FindCommand(id);
    return info ? info->toolCode : -1;
}

} // namespace

std::optional<CCommandState> CDravikViewDrawing::QueryCommand(int id) const
{
    // Nothing may change the drawing under a running drag.
    const bool idle = !IsTracking();
    if (const int tool = ToolOfCommand(id); tool >= 0)
        return CCommandState { true, GetTool() == tool };
    switch (id) {
    case ID_VIEW_GRID: return CCommandState { true, m_bGrid };
    case ID_VIEW_ZOOM_IN: return CCommandState { GetZoom() < CViewTransform::kMaxZoom, false };
    case ID_VIEW_ZOOM_OUT: return CCommandState { GetZoom() > CViewTransform::kMinZoom, false };
    case ID_VIEW_ZOOM_ACTUAL: return CCommandState { true, GetZoom() == 1 };
    case ID_VIEW_ZOOM_FIT: return CCommandState { true, false };
    case ID_VIEW_ZOOM_SELECTION: return CCommandState { m_pDoc && Edit().GetSelectedCount() > 0, false };
    case ID_VIEW_SNAP: return CCommandState { true, m_bSnap };
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW: return CCommandState { idle, false };
    default: break;
    }
    if (!m_pDoc || IsDocumentCommand(id))
        return std::nullopt;
    std::optional<CCommandState> state = Edit().GetCommandState(id);
    if (state && !idle)
        state->enabled = false;
    return state;
}

bool CDravikViewDrawing::ExecuteCommand(int id)
{
    if (const int tool = ToolOfCommand(id); tool >= 0) {
        SetTool(tool);
        return true;
    }
    if (ExecuteZoomCommand(id))
        return true;
    switch (id) {
    case ID_VIEW_GRID:
        m_bGrid = !m_bGrid;
        m_picture.InvalidateAll();
        viewport()->repaint();
        emit commandStatesChanged();
        return true;
    case ID_VIEW_SNAP:
        m_bSnap = !m_bSnap;
        if (m_pTools)
            m_pTools->SetSnap(GetSnap());
        emit commandStatesChanged();
        return true;
    case ID_FILE_PRINT:
        if (!IsTracking())
            RunPrintDialog();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        if (!IsTracking())
            RunPrintPreview();
        return true;
    default: break;
    }
    if (!m_pDoc || IsDocumentCommand(id) || !Edit().GetCommandState(id))
        return false;
    if (IsTracking())
        return true;
    // The document runs it, when enabled, and tells its windows.
    m_pDoc->ExecuteCommand(id, window());
    emit commandStatesChanged();
    return true;
}
