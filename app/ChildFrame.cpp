#include "app/ChildFrame.h"

#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/PreviewView.h"
#include "model/SvgDocument.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

constexpr int kInitialPaneWidth = 500;
constexpr int kInitialPaneHeight = 1000;

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

double ClockSeconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds since this process started, as the system counts it (to its
// clock tick); negative when unknown.
double SecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1.0;
    // The fields after the command's name, which is in parentheses and may
    // hold blanks; the start time is the 22nd field, the 20th after it.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 0; i < 19 && fields >> field; ++i) { }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks))
        return -1.0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        return -1.0;
    return ClockSeconds(CLOCK_BOOTTIME) - static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
}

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
    m_pDrawingView->viewport()->installEventFilter(this);
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pDrawingView->viewport() && event->type() == QEvent::Paint && !m_bFirstPaintSeen) {
        // The paint runs when this returns, and the window's picture goes
        // to the screen right after; a timer of no delay fires after both.
        m_bFirstPaintSeen = true;
        QTimer::singleShot(0, this, &CChildFrame::OnDrawingFirstPainted);
    }
    return QWidget::eventFilter(watched, event);
}

void CChildFrame::OnDrawingFirstPainted()
{
    // A large drawing's repaint is spread over several paints: the drawing
    // shows when the one that completes its picture is done.
    if (!m_pDrawingView->IsPictureUpToDate()) {
        m_bFirstPaintSeen = false;
        return;
    }
    m_pDrawingView->viewport()->removeEventFilter(this);
    if (IsSet("DRAVIK_REPORT_FIRST_PAINT")) {
        const double monotonic = ClockSeconds(CLOCK_MONOTONIC);
        std::fprintf(stderr,
                     "dravik: first paint of the drawing view done %.1f ms after the process started "
                     "(monotonic clock %.6f s)\n",
                     SecondsSinceProcessStart() * 1e3, monotonic);
        std::fflush(stderr);
        if (IsSet("DRAVIK_QUIT_AFTER_FIRST_PAINT")) {
            QCoreApplication::exit(0);
            return;
        }
    }
    // What the first paint put off, now that the drawing shows: the index
    // of a drawing just read, for the next repaints and clicks, then the
    // browser component.
    if (CSvgDocument* drawing = m_pDoc->GetSvgDocument())
        drawing->PrepareIndex();
    m_pPreview->StartBrowser();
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
