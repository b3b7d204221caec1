#include "app/ChildFrame.h"

#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/PreviewView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kInitialPaneWidth = 500;
constexpr int kInitialPaneHeight = 1000;

} // namespace

CChildFrame::CChildFrame(CDravikDoc* doc, const CActionMap& actions, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_pSplitter(new QSplitter(Qt::Horizontal, this)),
      m_pDrawingView(new CDravikViewDrawing(doc, m_pSplitter)), m_pPreview(new CSvgViewHtml(doc, m_pSplitter)),
      m_pFormatBar(new QToolBar(tr("Format"), this))
{
    setObjectName(QStringLiteral("childFrame"));
    m_pSplitter->setObjectName(QStringLiteral("splitter"));
    m_pSplitter->setChildrenCollapsible(false);
    m_pSplitter->addWidget(m_pDrawingView);
    m_pSplitter->addWidget(m_pPreview);
    m_pSplitter->setSizes({ kInitialPaneWidth, kInitialPaneWidth });
    resize(2 * kInitialPaneWidth, kInitialPaneHeight);
    m_pDrawingView->SetCommandActions(&actions);
    m_pDrawingView->setWhatsThis(tr(
        "The drawing. Choose a tool and drag here to add an item; with the Pointer, click or drag a frame to "
        "select, drag to move, drag a handle to resize. The right button opens the commands for the selection."));
    m_pPreview->setWhatsThis(tr(
        "The SVG preview: the drawing as a web browser shows its SVG, animations included. View > Preview "
        "brings it up to date."));

    m_pFormatBar->setObjectName(QStringLiteral("formatBar"));
    m_pFormatBar->setMovable(false);
    m_pFormatBar->setFloatable(false);
    BuildFormatToolBar(m_pFormatBar, actions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pSplitter, 1);
    layout->addWidget(m_pFormatBar);

    connect(m_pDoc, &CDravikDoc::titleChanged, this, &CChildFrame::UpdateTitle);
    connect(m_pDoc, &CDravikDoc::modifiedChanged, this, &CChildFrame::UpdateTitle);
    UpdateTitle();
    setFocusProxy(m_pDrawingView);
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::SetWindowNumber(int number)
{
    m_nWindowNumber = number;
    UpdateTitle();
}

void CChildFrame::UpdateTitle()
{
    QString title = m_pDoc->GetTitle();
    // Qt's placeholder for the modified mark; a literal one is doubled.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (m_nWindowNumber > 0)
        title += QStringLiteral(":%1").arg(m_nWindowNumber);
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(m_pDoc->IsModified());
}

void CChildFrame::SwitchPane()
{
    if (m_pDrawingView->hasFocus() || m_pDrawingView->isAncestorOf(QApplication::focusWidget()))
        m_pPreview->setFocus(Qt::OtherFocusReason);
    else
        m_pDrawingView->setFocus(Qt::OtherFocusReason);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // A drag still running ends as Esc would end it: nothing half-dragged
    // is saved or asked about.
    if (GetDrawingView())
        GetDrawingView()->CancelDrag();
    if (m_closeGuard && !m_closeGuard(this)) {
        event->ignore();
        return;
    }
    event->accept();
}
