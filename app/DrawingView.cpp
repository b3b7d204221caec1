#include "app/DrawingView.h"

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/DravikDoc.h"
#include "app/MenuBuilder.h"
#include "model/Snap.h"
#include "model/SvgElement.h"

#include <QMenu>
#include <QScrollBar>

CDravikViewDrawing::CDravikViewDrawing(CDravikDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_pDoc(doc), m_pDragOutline(std::make_unique<CDragOutline>())
{
    m_pDragOutline->Begin(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    // The pointer position is shown and point entry follows the pointer
    // with no button held.
    viewport()->setMouseTracking(true);
    // Painting covers the whole viewport from the back buffer.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    horizontalScrollBar()->setSingleStep(kGridStep);
    verticalScrollBar()->setSingleStep(kGridStep);
    UpdateScrollBars();
    UpdateCursor();
    if (m_pDoc)
        connect(m_pDoc, &CDravikDoc::updateViews, this, &CDravikViewDrawing::OnDocumentUpdated);
}

CDravikViewDrawing::~CDravikViewDrawing() = default;

CEditDocument& CDravikViewDrawing::Edit() const
{
    return m_pDoc->Edit();
}

void CDravikViewDrawing::SetTool(int tool)
{
    // Choosing a tool during a point entry leaves the entry open: the next
    // release or right click finishes it with the tool now chosen.
    m_nTool = tool;
    UpdateCursor();
    emit commandStatesChanged();
}

void CDravikViewDrawing::AfterEdit()
{
    if (m_pDoc)
        m_pDoc->UpdateAllViews(this, CDravikDoc::hintRedraw);
    emit commandStatesChanged();
}

void CDravikViewDrawing::OnDocumentUpdated(QObject* sender, int)
{
    // Whatever the hint: the picture may have changed (undo, a stencil
    // inserted, another window's edit). This view repaints its own edits.
    if (sender == this)
        return;
    RedrawAll();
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
    const bool idle = !m_bCaptured;
    if (const int tool = ToolOfCommand(id); tool >= 0)
        return CCommandState { true, m_nTool == tool };
    switch (id) {
    case ID_VIEW_GRID: return CCommandState { true, m_bGrid };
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
    switch (id) {
    case ID_VIEW_GRID:
        m_bGrid = !m_bGrid;
        RedrawWholeView(this);
        emit commandStatesChanged();
        return true;
    case ID_VIEW_SNAP:
        m_bSnap = !m_bSnap;
        emit commandStatesChanged();
        return true;
    case ID_FILE_PRINT:
        if (!m_bCaptured)
            RunPrintDialog();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        if (!m_bCaptured)
            RunPrintPreview();
        return true;
    default: break;
    }
    if (!m_pDoc || IsDocumentCommand(id) || !Edit().GetCommandState(id))
        return false;
    if (m_bCaptured)
        return true;
    // The document runs it with this view as the window, when enabled, and
    // tells its other windows.
    m_pDoc->ExecuteCommand(id, window(), this);
    emit commandStatesChanged();
    return true;
}
