/*
 * Runs the main window: it owns the open documents, shows each in one or more MDI windows, and
 * passes commands to whoever handles them. A command, like the query for its state, goes to the
 * active window's view, then its document, then the frame itself. Window activation, document
 * signals and clipboard changes all end in UpdateCommandStates, which refreshes the actions and
 * the zoom field. A closed window deletes itself, and a queued PruneDocuments then drops the
 * documents no window shows any more.
 */
#include "app/MainFrame.h"

#include "app/Application.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/DravikDoc.h"
#include "app/FileNames.h"
#include "app/DrawingView.h"
#include "app/PreviewView.h"
#include "app/PrintDrawing.h"
#include "app/ShellPrompts.h"
#include "app/StringTable.h"
#include "app/WindowList.h"
#include "app/ZoomField.h"
#include "app/stencils/StencilPalette.h"
#include "model/SvgDocument.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QWhatsThis>

#include <algorithm>

namespace {

const QUrl kHelpPage(QStringLiteral("qrc:/help/index.html"));

// Whether a keyboard lock is on, as the kernel's keyboard lights say; false
// where no light can be read (a virtual display).
bool IsLockOn(const char* ledSuffix)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    // The kernel names these lights like "input3::capslock", one for each keyboard that has it.
    // One lit light is enough for the lock to count as on.
    const QStringList names = leds.entryList({ QStringLiteral("*::") + QLatin1String(ledSuffix) }, QDir::AllEntries);
    for (const QString& name : names) {
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        // The file holds a number and a line end. Text that is no number reads as 0, which means
        // off.
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

// A status-bar pane as wide as its widest text.
QLabel* MakePane(QWidget* parent, const QString& widest, const QString& objectName)
{
    auto* pane = new QLabel(parent);
    pane->setObjectName(objectName);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The minimum width keeps the pane from shrinking when its text is cleared, as the lock panes
    // do when a lock is off. The 12 pixels leave room around the text.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 12);
    return pane;
}

// These commands work without a document window, so QueryFrameCommand reports them as enabled at
// all times. The two view commands are listed as well, but it answers those earlier, with their
// check marks.
bool IsFrameCommand(int id)
{
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_PRINT_SETUP:
    case ID_FILE_STENCILS:
    case ID_APP_EXIT:
    case ID_APP_ABOUT:
    case ID_HELP_FINDER:
    case ID_HELP:
    case ID_DEFAULT_HELP:
    case ID_CONTEXT_HELP:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR: return true;
    default: return false;
    }
}

} // namespace

// The order matters: the toolbar fills the action map, the loop connects each action in it, and
// the queries are set before UpdateCommandStates first asks for states at the end. The application
// pointer may be null; whatever needs it is then left out.
CMainFrame::CMainFrame(CDravikApp* app, QWidget* parent)
    : QMainWindow(parent), m_pApp(app), m_pMdiArea(new QMdiArea(this)),
      m_pToolBar(new QToolBar(tr("Toolbar"), this)),
      m_pWindowList(new CWindowList(m_pMdiArea, this))
{
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(LoadStringResource(IDR_MAINFRAME));
    setWindowIcon(QIcon(QString::fromLatin1(kAppIconResource)));
    setCentralWidget(m_pMdiArea);
    m_pMdiArea->setObjectName(QStringLiteral("mdiArea"));
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

    m_pToolBar->setObjectName(QStringLiteral("mainToolBar"));
    BuildMainToolBar(m_pToolBar, m_actions.Map());
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    CreateStatusBar();

    for (const auto& [id, action] : m_actions.Map()) {
        // Each lambda holds its own copy of the id, so one handler serves every action.
        const int command = id;
        m_actions.Connect(command, [this, command] { RunCommand(command); });
        // Context help (Shift+F1) explains a command by its prompt.
        if (action->whatsThis().isEmpty())
            action->setWhatsThis(action->statusTip());
    }
    m_actions.SetUpdateQuery([this](int id) { return std::optional<CCommandState>(QueryCommand(id)); });
    // Edit > Undo and Redo name the step they take.
    m_actions.SetTextQuery([this](int id) {
        // Without an active document both step names are empty.
        const CDravikDoc* doc = ActiveDocument();
        return StepMenuTextOf(id, doc ? doc->Edit().GetUndoName() : std::string(),
                              doc ? doc->Edit().GetRedoName() : std::string());
    });
    m_actions.AddShortcutsTo(this);

    ShowMenu(IDR_MAINFRAME);
    UpdateRecentFileActions();
    if (m_pApp)
        connect(m_pApp, &CDravikApp::recentFilesChanged, this, &CMainFrame::UpdateRecentFileActions);
    // The state of a command can depend on what the clipboard holds, so a change made there by
    // another program has to refresh the states too.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateCommandStates);
    // A filter on the application sees key releases whichever widget has the focus, dialogs
    // included, which the frame's own key events would not.
    qApp->installEventFilter(this);

    setAcceptDrops(true);
    resize(1100, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    UpdateLockKeys();
    UpdateCommandStates();
}

// The windows are deleted by hand because C++ destroys the members before the QMainWindow base
// deletes its child widgets. Left to that order, m_documents would free the documents while views
// still point to them. The application's filter goes first, so that no event reaches a frame half
// taken down.
CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    // The windows go before the documents they show.
    const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
    // The list is a copy, so it stays valid while each delete takes a window out of the area.
    for (QMdiSubWindow* window : windows)
        delete window;
    m_documents.clear();
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    // Pane 0: menu prompts over the idle message.
    m_panes[paneMessage] = new QLabel(LoadStringResource(IDS_IDLE_MESSAGE), bar);
    m_panes[paneMessage]->setObjectName(QStringLiteral("paneMessage"));
    // The stretch of 1 gives the message all the width that the permanent panes on the right leave
    // over.
    bar->addWidget(m_panes[paneMessage], 1);
    // Pane 1 is sized to "0,0" and nothing ever fills it.
    m_panes[paneSpare] = MakePane(bar, LoadStringResource(ID_INDICATOR_SPARE), QStringLiteral("paneSpare"));
    // The sample text only sets the width; ShowPointerPosition replaces it with the first movement
    // of the pointer.
    m_panes[panePointer] = MakePane(bar, QStringLiteral("-4096,-4096"), QStringLiteral("panePointer"));
    m_panes[paneCaps] = MakePane(bar, LoadStringResource(ID_INDICATOR_CAPS), QStringLiteral("paneCaps"));
    m_panes[paneNum] = MakePane(bar, LoadStringResource(ID_INDICATOR_NUM), QStringLiteral("paneNum"));
    m_panes[paneScroll] = MakePane(bar, LoadStringResource(ID_INDICATOR_SCRL), QStringLiteral("paneScroll"));
    // The active view's zoom, before the pointer's position.
    m_pZoomField = new CZoomField(bar);
    connect(m_pZoomField, &CZoomField::zoomRequested, this, [this](double zoom) {
        if (CDravikViewDrawing* view = ActiveView()) {
            view->SetZoom(zoom);
            // The focus goes back to the drawing, so that the next keys reach the view and not the
            // zoom field.
            view->setFocus(Qt::OtherFocusReason);
        }
        // This also runs when no view is active, and puts the field back to the zoom that holds.
        UpdateCommandStates();
    });
    // The message pane is already in the bar, so the loop starts after it. Permanent widgets stand
    // in the order they are added, which puts the zoom field just left of the pointer's pane.
    for (int pane = paneSpare; pane < paneCount; ++pane) {
        if (pane == panePointer)
            bar->addPermanentWidget(m_pZoomField);
        bar->addPermanentWidget(m_panes[pane]);
    }
}

QLabel* CMainFrame::GetStatusPane(int pane) const
{
    // A pane number out of range gives null, so callers have to test the result.
    return pane >= 0 && pane < paneCount ? m_panes[pane] : nullptr;
}

void CMainFrame::ShowPointerPosition(QPoint logical)
{
    m_panes[panePointer]->setText(QString::asprintf("%d,%d", logical.x(), logical.y()));
}

void CMainFrame::UpdateLockKeys()
{
    // A lock that is off clears its pane's text, and the pane keeps its width.
    m_panes[paneCaps]->setText(IsLockOn("capslock") ? LoadStringResource(ID_INDICATOR_CAPS) : QString());
    m_panes[paneNum]->setText(IsLockOn("numlock") ? LoadStringResource(ID_INDICATOR_NUM) : QString());
    m_panes[paneScroll]->setText(IsLockOn("scrolllock") ? LoadStringResource(ID_INDICATOR_SCRL) : QString());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The lights are read again when one of the three lock keys is released. The event is only
    // watched here and still goes on to its widget.
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            UpdateLockKeys();
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

QStringList DroppedFiles(const QMimeData* data)
{
    // Addresses that are not local files are skipped, and null data gives an empty list, so
    // callers need to test only for emptiness.
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) {
                // The address's own bytes: toLocalFile would replace those of
                // a name that is not UTF-8.
                const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
                files.append(FileNameFromBytes(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
            }
    return files;
}

} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Without an application object there is nobody to open the files, so the drag is not accepted
    // and the pointer shows that.
    if (m_pApp && !DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (!m_pApp || files.isEmpty())
        return;
    event->acceptProposedAction();
    // Stencils join the stencil bar; everything else opens as a drawing (and
    // is refused with the reader's message if it is none).
    for (const QString& file : files) {
        // With no stencil bar found, a .dks file takes the other way as well and is opened like a
        // drawing.
        CStencilPalette* palette = FindStencilPalette(this);
        if (palette && file.endsWith(QStringLiteral(".dks"), Qt::CaseInsensitive))
            palette->AddStencilFile(file);
        else
            m_pApp->OpenDocumentFile(file);
    }
}

// ---------------------------------------------------------------------------
// Menus

void CMainFrame::ShowMenu(int resource)
{
    // Each window activation calls this, so the menu bar is rebuilt only when the kind of menu
    // changes. The rule rests on m_nMenu being set at the end of every rebuild.
    if (m_nMenu == resource)
        return;
    QMenuBar* bar = menuBar();
    // The old pop-ups may be the ones whose command is running now (File >
    // Close of the last window), so they go once it has returned.
    QList<QMenu*> old;
    // The pop-ups are collected before the bar is cleared, since its actions are the only way to
    // reach them here.
    for (QAction* action : bar->actions())
        if (QMenu* popup = action->menu())
            old.append(popup);
    bar->clear();
    for (QMenu* popup : old)
        popup->deleteLater();
    if (resource == IDR_DRAVIKTYPE)
        BuildDocumentMenu(bar, m_actions.Map());
    else
        BuildMainFrameMenu(bar, m_actions.Map());
    QMenu* windowMenu = nullptr;
    // The menu is found by its translated title, so the context and text here must stay the same
    // as where the menu is built. When no title matches, AttachTo gets null.
    for (QAction* action : bar->actions())
        if (action->menu() && action->menu()->title() == QCoreApplication::translate("Menus", "&Window"))
            windowMenu = action->menu();
    m_pWindowList->AttachTo(windowMenu);
    m_actions.RefreshBeforeShowing(bar);
    m_nMenu = resource;
}

void CMainFrame::UpdateRecentFileActions()
{
    const QStringList files = m_pApp ? m_pApp->RecentFiles().Files() : QStringList();
    // With two recent files the first two entries show them and the rest are hidden; with none,
    // the first entry stays as a disabled placeholder.
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = m_actions.Action(ID_FILE_MRU_FILE1 + i);
        if (!action)
            continue;
        if (i < files.size()) {
            // m_pApp needs no test here: without it files is empty and this branch is not reached.
            action->setText(m_pApp->RecentFiles().MenuText(i));
            action->setVisible(true);
            action->setEnabled(true);
        } else if (i == 0) {
            // An empty list shows one disabled placeholder.
            action->setText(CommandText(*FindCommand(ID_FILE_MRU_FILE1)));
            action->setVisible(true);
            action->setEnabled(false);
        } else {
            action->setVisible(false);
        }
    }
}

// ---------------------------------------------------------------------------
// Windows and documents

CChildFrame* CMainFrame::ActiveChild() const
{
    // currentSubWindow still names the window while the focus is outside this program, when
    // activeSubWindow can be null. Commands and titles therefore keep their document when the user
    // switches to another program and back.
    QMdiSubWindow* window = m_pMdiArea->currentSubWindow();
    if (!window)
        window = m_pMdiArea->activeSubWindow();
    return window ? qobject_cast<CChildFrame*>(window->widget()) : nullptr;
}

CDravikViewDrawing* CMainFrame::ActiveView() const
{
    CChildFrame* child = ActiveChild();
    return child ? child->GetDrawingView() : nullptr;
}

CDravikDoc* CMainFrame::ActiveDocument() const
{
    CChildFrame* child = ActiveChild();
    return child ? child->GetDocument() : nullptr;
}

// Creation order matters to the callers: UpdateTitles numbers the windows by it, and
// ActivateDocument takes the one opened first.
QList<CChildFrame*> CMainFrame::ChildFrames() const
{
    QList<CChildFrame*> frames;
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<CChildFrame*>(window->widget()))
            frames.append(child);
    return frames;
}

QList<CChildFrame*> CMainFrame::FramesOf(const CDravikDoc* doc) const
{
    QList<CChildFrame*> frames = ChildFrames();
    frames.removeIf([doc](const CChildFrame* child) { return child->GetDocument() != doc; });
    return frames;
}

// The pointers are borrowed. The frame keeps ownership, and PruneDocuments frees a document after
// its last window is gone, so they should not be kept across a return to the event loop.
std::vector<CDravikDoc*> CMainFrame::Documents() const
{
    std::vector<CDravikDoc*> documents;
    for (const std::unique_ptr<CDravikDoc>& doc : m_documents)
        documents.push_back(doc.get());
    return documents;
}

CDravikDoc* CMainFrame::FindDocument(const QString& absolutePath) const
{
    for (const std::unique_ptr<CDravikDoc>& doc : m_documents)
        if (!doc->GetPathName().isEmpty() && doc->GetPathName() == absolutePath)
            return doc.get();
    return nullptr;
}

void CMainFrame::ActivateDocument(CDravikDoc* doc)
{
    const QList<CChildFrame*> frames = FramesOf(doc);
    // A child frame's parent widget is the MDI window around it, and that is what the area
    // activates. A document with no window is left alone.
    if (!frames.isEmpty())
        m_pMdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frames.first()->parentWidget()));
}

CDravikDoc* CMainFrame::AddDocument(std::unique_ptr<CDravikDoc> doc)
{
    // The plain pointer is taken before the move leaves doc empty. The document has to be in
    // m_documents before OpenWindow, because UpdateTitles goes through that list to number the
    // windows.
    CDravikDoc* added = doc.get();
    m_documents.push_back(std::move(doc));
    connect(added, &CDravikDoc::titleChanged, this, &CMainFrame::UpdateTitles);
    connect(added, &CDravikDoc::modifiedChanged, this, &CMainFrame::UpdateTitles);
    connect(added, &CDravikDoc::modifiedChanged, this, &CMainFrame::UpdateCommandStates);
    if (m_pApp)
        connect(added, &CDravikDoc::fileUsed, m_pApp, &CDravikApp::AddToRecentFiles);
    OpenWindow(added);
    return added;
}

// Serves both a new document's first window and Window > New, which calls it again for a document
// already shown. The frame does not take ownership of the document.
CChildFrame* CMainFrame::OpenWindow(CDravikDoc* doc)
{
    if (!doc)
        return nullptr;
    auto* child = new CChildFrame(doc, m_actions.Map());
    // The guard lets the child ask the frame before it closes, since only the frame knows whether
    // other windows show the same document.
    child->SetCloseGuard([this](CChildFrame* frame) { return CanCloseFrame(frame); });
    QMdiSubWindow* window = m_pMdiArea->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(QIcon(QString::fromLatin1(kDocumentIconResource)));
    // The window's own menu would claim the desktop's Close key (Ctrl+W)
    // beside File > Close, and a key two actions claim runs neither.
    if (QMenu* own = window->systemMenu())
        for (QAction* action : own->actions())
            action->setShortcuts({});
    connect(window, &QObject::destroyed, this, [this] {
        // The destroyed signal comes from inside the window's destructor, possibly with a command
        // of its document still running. The queued call lets all that return before
        // PruneDocuments may free the document.
        QMetaObject::invokeMethod(this, &CMainFrame::PruneDocuments, Qt::QueuedConnection);
    });

    CDravikViewDrawing* view = child->GetDrawingView();
    connect(view, &CDravikViewDrawing::pointerMoved, this, &CMainFrame::ShowPointerPosition);
    connect(view, &CDravikViewDrawing::commandStatesChanged, this, &CMainFrame::UpdateCommandStates);
    connect(view, &CDravikViewDrawing::zoomChanged, this, &CMainFrame::UpdateCommandStates);
    connect(child, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateTitles);

    // Document windows always open maximized.
    window->showMaximized();
    // The window is made active before the menu, titles and states are refreshed, as these look at
    // the active child.
    m_pMdiArea->setActiveSubWindow(window);
    view->setFocus(Qt::OtherFocusReason);
    ShowMenu(IDR_DRAVIKTYPE);
    UpdateTitles();
    UpdateCommandStates();
    return child;
}

bool CMainFrame::CanCloseFrame(CChildFrame* frame)
{
    // Of two windows on one document the first closes without a question, since the other still
    // shows the drawing; the last one asks. A document in m_closing has been asked about already
    // and is let through.
    CDravikDoc* doc = frame->GetDocument();
    if (m_closing.count(doc) || FramesOf(doc).size() > 1)
        return true;
    return doc->SaveModified(frame);
}

bool CMainFrame::CloseDocument(CDravikDoc* doc)
{
    if (!doc)
        return false;
    CChildFrame* active = ActiveChild();
    // The question about saving belongs to the active window if that shows the document, and
    // otherwise to the main window.
    QWidget* parent = active && active->GetDocument() == doc ? static_cast<QWidget*>(active) : this;
    // Drags end before SaveModified, so that the question and any saving see the drawing without a
    // half-made change.
    for (CChildFrame* frame : FramesOf(doc))
        frame->GetDrawingView()->CancelDrag();
    if (!doc->SaveModified(parent))
        return false;
    // The mark has to be set before the windows close: each close runs CanCloseFrame, which would
    // otherwise ask a second time for the last window.
    m_closing.insert(doc);
    for (CChildFrame* frame : FramesOf(doc))
        if (QWidget* window = frame->parentWidget())
            window->close();
    return true;
}

bool CMainFrame::CloseAllDocuments()
{
    for (const std::unique_ptr<CDravikDoc>& doc : m_documents) {
        if (m_closing.count(doc.get()))
            continue;
        ActivateDocument(doc.get());
        if (!doc->SaveModified(this))
            return false;
        m_closing.insert(doc.get());
    }
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList())
        window->close();
    return true;
}

void CMainFrame::PruneDocuments()
{
    const QList<CChildFrame*> frames = ChildFrames();
    std::erase_if(m_documents, [&](const std::unique_ptr<CDravikDoc>& doc) {
        const bool shown = std::any_of(frames.begin(), frames.end(),
                                       [&](const CChildFrame* frame) { return frame->GetDocument() == doc.get(); });
        // The mark goes along with the document. A later document may be given the same address,
        // and with an old mark left behind it would close without being asked about.
        if (!shown)
            m_closing.erase(doc.get());
        return !shown;
    });
    // With the last window gone the document menu has nothing to act on, so the frame's own menu
    // comes back.
    if (frames.isEmpty())
        ShowMenu(IDR_MAINFRAME);
    UpdateTitles();
    UpdateCommandStates();
}

void CMainFrame::UpdateTitles()
{
    // Windows of one document are told apart by a number after its title.
    for (const std::unique_ptr<CDravikDoc>& doc : m_documents) {
        const QList<CChildFrame*> frames = FramesOf(doc.get());
        // A single window gets 0, which stands for no number; two windows get 1 and 2. Closing one
        // of them brings the other back to 0 through PruneDocuments.
        for (int i = 0; i < frames.size(); ++i)
            frames[i]->SetWindowNumber(frames.size() > 1 ? i + 1 : 0);
    }
    ApplyMainTitle();
}

void CMainFrame::ApplyMainTitle()
{
    // "DraVik - [title]" with the active window's title and modified mark,
    // however the windows are arranged: the form a maximized document
    // window gives the frame, which it would take away again when the
    // windows are tiled or cascaded.
    CChildFrame* child = ActiveChild();
    const QString app = LoadStringResource(IDR_MAINFRAME);
    // The child's title may hold "[*]", Qt's place for the modified mark: "plan.dkd[*]" gives
    // "DraVik - [plan.dkd[*]]", and Qt shows the mark as an asterisk or as nothing.
    const QString wanted = child ? QStringLiteral("%1 - [%2]").arg(app, child->windowTitle()) : app;
    // The test also ends a loop: setting the title raises the change event that makes changeEvent
    // queue this method again, and the second run finds the title as wanted.
    if (windowTitle() != wanted)
        setWindowTitle(wanted);
    // Qt warns when a window is marked as modified while its title has no "[*]", so the mark is
    // copied only when the placeholder is there.
    if (wanted.contains(QLatin1String("[*]")))
        setWindowModified(child->isWindowModified());
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A document window that is maximized or restored sets the frame's
    // title itself; ours is put back once it is done.
    if (event->type() == QEvent::WindowTitleChange)
        QMetaObject::invokeMethod(this, &CMainFrame::ApplyMainTitle, Qt::QueuedConnection);
}

void CMainFrame::OnSubWindowActivated()
{
    // The area also signals when no window is active any more. An empty area changes no menu here;
    // PruneDocuments does that once the window is gone.
    if (!m_pMdiArea->subWindowList().isEmpty())
        ShowMenu(IDR_DRAVIKTYPE);
    UpdateTitles();
    UpdateCommandStates();
}

void CMainFrame::ArrangeIcons()
{
    // Minimized windows in a row along the bottom of the client area.
    int x = 0;
    const int bottom = m_pMdiArea->viewport()->height();
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        // Each window's lower edge meets the bottom of the viewport, and the next starts where it
        // ends: three windows 160 wide stand at 0, 160 and 320.
        window->move(x, bottom - window->height());
        x += window->width();
    }
}

void CMainFrame::ShowHelpTopics()
{
    // The window is built on first use and deletes itself when closed. The test relies on m_pHelp
    // being null again by then, so that the next call builds a new one.
    if (!m_pHelp) {
        m_pHelp = new QTextBrowser(this);
        // With the frame as parent the browser would be drawn inside it; the flag makes it a
        // window of its own, which still goes away with the frame.
        m_pHelp->setWindowFlag(Qt::Window);
        m_pHelp->setObjectName(QStringLiteral("helpWindow"));
        m_pHelp->setAttribute(Qt::WA_DeleteOnClose);
        m_pHelp->setWindowTitle(tr("DraVik Help"));
        m_pHelp->setOpenExternalLinks(true);
        m_pHelp->setSource(kHelpPage);
        m_pHelp->resize(640, 720);
    }
    m_pHelp->show();
    m_pHelp->raise();
    m_pHelp->activateWindow();
}

QWidget* CMainFrame::GetHelpWindow() const
{
    return m_pHelp;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A drag still running in a view ends as Esc would end it, before the
    // documents are asked about.
    for (CDravikViewDrawing* view : findChildren<CDravikViewDrawing*>())
        view->CancelDrag();
    if (!CloseAllDocuments()) {
        // An ignored event keeps the main window open, so a refusal while saving stops the whole
        // exit. The splash screen and the help window are left as they are in that case.
        event->ignore();
        return;
    }
    CSplashWnd::HideSplashScreen();
    if (m_pHelp)
        m_pHelp->close();
    event->accept();
}

// ---------------------------------------------------------------------------
// The command route

std::optional<CCommandState> CMainFrame::QueryFrameCommand(int id) const
{
    // An empty result means that the command is not the frame's at all, which differs from a state
    // that says disabled. RunFrameCommand refuses both.
    const bool hasChild = ActiveChild() != nullptr;
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount)
        return CCommandState { m_pApp && id - ID_FILE_MRU_FILE1 < m_pApp->RecentFiles().Files().size(), false };
    switch (id) {
    // isVisibleTo tells whether the bar would show if the frame did, so the check mark is right
    // even before the frame is first shown, when isVisible is still false.
    case ID_VIEW_TOOLBAR: return CCommandState { true, m_pToolBar->isVisibleTo(this) };
    case ID_VIEW_STATUS_BAR: return CCommandState { true, statusBar()->isVisibleTo(this) };
    case ID_FILE_CLOSE:
    case ID_WINDOW_NEW:
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_ARRANGE:
    case ID_NEXT_PANE:
    case ID_PREV_PANE: return CCommandState { hasChild, false };
    default: break;
    }
    if (IsFrameCommand(id))
        return CCommandState { true, false };
    return std::nullopt;
}

CCommandState CMainFrame::QueryCommand(int id) const
{
    // The first one to give a state decides, even if that state is disabled. The order has to
    // match RunCommand, or a menu entry would show the state of one handler and run another.
    if (CChildFrame* child = ActiveChild()) {
        if (const std::optional<CCommandState> state = child->GetDrawingView()->QueryCommand(id))
            return *state;
        if (const std::optional<CCommandState> state = child->GetDocument()->QueryCommand(id))
            return *state;
    }
    // A command no window handles is disabled.
    return QueryFrameCommand(id).value_or(CCommandState {});
}

void CMainFrame::RunCommand(int id)
{
    if (CChildFrame* child = ActiveChild()) {
        CDravikViewDrawing* view = child->GetDrawingView();
        // Printing shows the drawing as the exports do, not the view's
        // screen picture (its grid, a background over the whole page).
        if (id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW) {
            // During a drag the print commands do nothing, but still count as handled: the return
            // below keeps them from the view, the document and the frame.
            if (!view->IsTracking()) {
                CSvgDocument& drawing = *child->GetDocument()->GetSvgDocument();
                if (id == ID_FILE_PRINT)
                    RunPrintDialog(drawing, CDravikApp::Printer(), child);
                else
                    RunPrintPreview(drawing, CDravikApp::Printer(), child);
            }
            return;
        }
        // A true result means the command was taken, so no later handler sees it.
        if (view->ExecuteCommand(id))
            return;
        if (child->GetDocument()->ExecuteCommand(id, child))
            return;
    }
    RunFrameCommand(id);
}

bool CMainFrame::RunFrameCommand(int id)
{
    // The state is checked again here, and the cases below depend on it: an enabled recent file
    // implies that m_pApp is set, and File > Close, Window > New and the pane commands are enabled
    // only with an active child. They use these pointers without testing them.
    const std::optional<CCommandState> state = QueryFrameCommand(id);
    if (!state || !state->enabled)
        return false;
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount) {
        m_pApp->OpenRecentFile(id - ID_FILE_MRU_FILE1);
        return true;
    }
    CChildFrame* child = ActiveChild();
    switch (id) {
    // Without an application object this command and the three after it do nothing, yet still
    // return true.
    case ID_FILE_NEW:
        if (m_pApp)
            m_pApp->OnFileNew();
        break;
    case ID_FILE_OPEN:
        if (m_pApp)
            m_pApp->OnFileOpen();
        break;
    case ID_FILE_PRINT_SETUP:
        if (m_pApp)
            m_pApp->OnFilePrintSetup();
        break;
    case ID_APP_ABOUT:
        if (m_pApp)
            m_pApp->OnAppAbout();
        break;
    case ID_FILE_CLOSE: CloseDocument(child->GetDocument()); break;
    case ID_FILE_STENCILS:
        if (CStencilPalette* palette = FindStencilPalette(this))
            palette->OnStencils();
        break;
    // close() goes through closeEvent, so the exit can still be refused there.
    case ID_APP_EXIT: close(); break;
    // The bar is switched by the same isVisibleTo test that sets the check mark, so the two always
    // agree.
    case ID_VIEW_TOOLBAR: m_pToolBar->setVisible(!m_pToolBar->isVisibleTo(this)); break;
    case ID_VIEW_STATUS_BAR: statusBar()->setVisible(!statusBar()->isVisibleTo(this)); break;
    case ID_WINDOW_NEW: OpenWindow(child->GetDocument()); break;
    case ID_WINDOW_CASCADE: m_pMdiArea->cascadeSubWindows(); break;
    case ID_WINDOW_TILE_HORZ: m_pMdiArea->tileSubWindows(); break;
    case ID_WINDOW_ARRANGE: ArrangeIcons(); break;
    case ID_NEXT_PANE:
    case ID_PREV_PANE: child->SwitchPane(); break;
    case ID_HELP_FINDER:
    case ID_HELP:
    case ID_DEFAULT_HELP: ShowHelpTopics(); break;
    case ID_CONTEXT_HELP: QWhatsThis::enterWhatsThisMode(); break;
    default: return false;
    }
    return true;
}

void CMainFrame::UpdateCommandStates()
{
    m_actions.Refresh();
    // The field does not exist until CreateStatusBar has run, hence the test. With no view active
    // it is disabled and shows a zoom of 1.
    if (m_pZoomField) {
        CDravikViewDrawing* view = ActiveView();
        m_pZoomField->setEnabled(view != nullptr);
        m_pZoomField->ShowZoom(view ? view->GetZoom() : 1);
    }
}
