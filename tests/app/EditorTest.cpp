// The editor around the drawing view: documents and their files, the main
// window's menus and command route, document windows, the preview pane,
// start-up settings. Every question a dialog would ask is answered by a
// script, so no test waits for a click; the browser component is waited
// for with time limits only.
#include "app/Application.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/FileNames.h"
#include "app/DrawingView.h"
#include "app/MainFrame.h"
#include "app/PreviewLinks.h"
#include "app/PreviewView.h"
#include "app/QtUserChoices.h"
#include "app/ShellPrompts.h"
#include "app/SvgCodeDlg.h"
#include "app/ZoomField.h"
#include "app/stencils/StencilPalette.h"
#include "editing/EditingClasses.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "model/SvgList.h"
#include "platform/qt/QtDC.h"
#include "support/EveryKindDrawing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWebEngineView>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

// Tests run the whole application with scripted prompts, send it commands, keys and mouse events,
// and compare windows, titles, settings and files with what should follow; some build a document,
// a window or a helper alone. StartApp creates prompts and application over a settings file that
// init has removed, and cleanup destroys them in the reverse order. Closed windows and documents
// go away through posted events, so Settle has to run before a test counts what is left. The
// answers in the prompts persist until changed, so one test often steps through several of them.
constexpr int kLoadTimeoutMs = 20000;

// Keeps each kind of question in its own list, so a test can tell that a particular dialog was not
// asked for by finding its list empty.
class ScriptedPrompts : public CShellPrompts {
public:
    void ShowMessage(QWidget*, const QString& text) override { messages.append(text); }
    SaveAnswer AskToSave(QWidget*, const QString& question) override
    {
        questions.append(question);
        // Runs before the answer is given, so a test can look at the document as it stands while
        // the question is open.
        if (onAsk)
            onAsk();
        return answer;
    }
    bool AskYesNo(QWidget*, const QString& question) override
    {
        yesNoQuestions.append(question);
        return yesNoAnswer;
    }
    QString AskOpenFileName(QWidget*, const QString& filter) override
    {
        filters.append(filter);
        return openName;
    }
    QString AskSaveFileName(QWidget*, const QString& suggestion, const QString& filter,
                            const QString& defaultSuffix) override
    {
        suggestions.append(suggestion);
        filters.append(filter);
        suffixes.append(defaultSuffix);
        return saveName;
    }
    void ShowSvgCode(QWidget*, const QString& svg) override { svgShown.append(svg); }

    SaveAnswer answer { SaveAnswer::no };
    std::function<void()> onAsk;
    bool yesNoAnswer { false };
    // An empty name, here or in saveName, stands for a dialog that was cancelled.
    QString openName;
    QString saveName;
    // These lists only grow; a test that counts from a certain point clears them first.
    QStringList messages, questions, filters, suggestions, suffixes, svgShown, yesNoQuestions;
};

// Calls a function for each event of a type that reaches the object it
// filters, and lets the event through.
class CEventCounter : public QObject {
public:
    CEventCounter(QEvent::Type type, std::function<void()> seen) : m_type(type), m_seen(std::move(seen)) { }

protected:
    // A filter sees the event before the object does, so a paint is counted as it begins.
    // Returning false passes the event on; true would keep the widget from painting.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// Runs what was posted: deferred deletions of closed windows, then the
// queued clean-up of documents without windows.
void Settle()
{
    // Several rounds, because handling one round can post the next: deleting a window queues the
    // clean-up of its document. Deferred deletions are sent explicitly, since processEvents called
    // from a test does not reliably deliver them.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Texts keep their "&" marks, so comparisons check the access keys as well as the words.
QStringList MenuTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* action : bar->actions())
        titles.append(action->text());
    return titles;
}

// Gives the nine permission bits, or -1 if the file cannot be examined. A private file is
// therefore exactly 0600.
int FileMode(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 0777);
}

std::unique_ptr<CSvgElement> Rect(int x1, int y1, int x2, int y2)
{
    auto element = CreateElement(kindRect);
    element->SetPoints(x1, y1, x2, y2);
    return element;
}

// Goes to the viewport, where a scroll area takes its mouse input, and is handled before the call
// returns. "button" is the one that changed and "buttons" those held: a move has no button of its
// own but keeps the left one in the second argument.
void Mouse(CDravikViewDrawing* view, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget* viewport = view->viewport();
    QMouseEvent event(type, QPointF(p), QPointF(viewport->mapToGlobal(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A press on the drawing and a move with the button held: a drag that the
// release would end.
void StartDrag(CDravikViewDrawing* view, QPoint from, QPoint to)
{
    Mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
}

// An unreadable file gives no bytes, which fails a comparison with any real content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class EditorTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The same object as m_prompts, for handing to the application and for setting answers; valid
    // from StartApp until cleanup.
    ScriptedPrompts* m_pPrompts { nullptr };
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Declared after the prompts it points to, so it is destroyed before them.
    std::unique_ptr<CDravikApp> m_app;

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // One path for the whole class. Tests write it before a start or read it after, and init
    // removes it in between.
    QString SettingsPath() const { return Path(QStringLiteral("settings.ini")); }
    CMainFrame* Frame() const { return m_app->GetMainFrame(); }

    // An application still running must be reset before this is called again, because its prompts
    // are replaced first.
    void StartApp(const QStringList& files = {})
    {
        m_prompts = std::make_unique<ScriptedPrompts>();
        m_pPrompts = m_prompts.get();
        m_app = std::make_unique<CDravikApp>(std::make_unique<QSettings>(SettingsPath(), QSettings::IniFormat),
                                             m_pPrompts);
        QVERIFY(m_app->InitInstance(files, false));
    }

    // A drawing file of the every-kind drawing at name.
    QString WriteDrawing(const QString& name)
    {
        CSvgDocument drawing;
        FillEveryKindDrawing(drawing);
        const QString path = Path(name);
        // Converted by FileNameToBytes, so a name that is not UTF-8 is written under its own
        // bytes.
        drawing.SaveFile(FileNameToBytes(path));
        return path;
    }

    // The added rectangle leaves the document modified, so closing it raises the question about
    // saving. It is 200 wide and 100 high, with its centre at (120, 80).
    CDravikDoc* NewDocumentWithRect()
    {
        CDravikDoc* doc = m_app->OnFileNew();
        doc->AddElement(Rect(20, 30, 220, 130));
        return doc;
    }

    // Closes the way a user would, so a Cancel answer leaves the window open. Does nothing but
    // settle if there is no window.
    void CloseActiveSubWindow()
    {
        if (QMdiSubWindow* window = Frame()->GetMdiArea()->currentSubWindow())
            window->close();
        Settle();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Recent files and the stencil choice are stored here, and would carry over from the test
        // before.
        QFile::remove(SettingsPath());
        // The switch is static, so a test that turned it off would affect those that follow.
        CSvgViewHtml::SetWebEngineAllowed(true);
    }

    void cleanup()
    {
        m_app.reset();
        // Windows are deleted here while the prompts still exist.
        Settle();
        m_prompts.reset();
    }

    void menusFollowTheOpenDocuments()
    {
        StartApp();
        QCOMPARE(Frame()->GetMenuResource(), IDR_MAINFRAME);
        QCOMPARE(MenuTitles(Frame()->menuBar()), (QStringList { "&File", "&View", "&Help" }));
        QVERIFY(Frame()->Documents().empty());

        CDravikDoc* doc = m_app->OnFileNew();
        QVERIFY(doc);
        QCOMPARE(Frame()->GetMenuResource(), IDR_DRAVIKTYPE);
        QCOMPARE(MenuTitles(Frame()->menuBar()), (QStringList { "&File", "&Edit", "&View", "&Shape", "F&ormat",
                                                               "&Text", "&Tools", "&Window", "&Help" }));
        QVERIFY(Frame()->GetMdiArea()->currentSubWindow()->isMaximized());

        // The new document is unchanged, so this closes without a question.
        Frame()->RunCommand(ID_FILE_CLOSE);
        Settle();
        QCOMPARE(Frame()->GetMenuResource(), IDR_MAINFRAME);
        QVERIFY(Frame()->Documents().empty());
        QCOMPARE(MenuTitles(Frame()->menuBar()).size(), 3);
    }

    void newWindowShowsTheSameDocumentInItsOwnPanes()
    {
        StartApp();
        CDravikDoc* doc = NewDocumentWithRect();
        CChildFrame* first = Frame()->ActiveChild();
        // Adds a window on the active document, not a new document, and makes that window the
        // active one.
        Frame()->RunCommand(ID_WINDOW_NEW);
        CChildFrame* second = Frame()->ActiveChild();

        QCOMPARE(Frame()->ChildFrames().size(), 2);
        QVERIFY(first != second);
        QCOMPARE(second->GetDocument(), doc);
        QCOMPARE(second->GetDrawingView()->GetDocument(), doc);
        QVERIFY(second->GetDrawingView() != first->GetDrawingView());
        QVERIFY(second->GetPreviewView() != first->GetPreviewView());
        QCOMPARE(Frame()->Documents().size(), std::size_t { 1 });
        // Each window: drawing left, preview right, 500 pixels each at first.
        QCOMPARE(second->GetSplitter()->widget(0), second->GetDrawingView());
        QCOMPARE(second->GetSplitter()->widget(1), second->GetPreviewView());
        QCOMPARE(second->GetFormatBar()->actions().size() > 20, true);
        QVERIFY(doc->GetTitle().startsWith(QStringLiteral("DraVik")));
        // "[*]" is Qt's placeholder for the modified mark. windowTitle returns it as set, whether
        // or not the mark is showing. The numbers :1 and :2 appear only while a document has more
        // than one window.
        QCOMPARE(first->windowTitle(), doc->GetTitle() + QStringLiteral(":1[*]"));
        QCOMPARE(second->windowTitle(), doc->GetTitle() + QStringLiteral(":2[*]"));

        // Closing one of two windows asks nothing and keeps the document.
        m_pPrompts->answer = CShellPrompts::SaveAnswer::cancel;
        // With Cancel as the answer, a question asked here would also keep the window open, so the
        // count below catches it twice over.
        CloseActiveSubWindow();
        QVERIFY(m_pPrompts->questions.isEmpty());
        QCOMPARE(Frame()->ChildFrames().size(), 1);
        QCOMPARE(Frame()->Documents().size(), std::size_t { 1 });
        QCOMPARE(Frame()->ActiveChild()->windowTitle(), doc->GetTitle() + QStringLiteral("[*]"));
        QCOMPARE(Frame()->windowTitle(), QStringLiteral("DraVik - [") + doc->GetTitle() + QStringLiteral("[*]]"));
    }

    // A drag running when its window, its document or the whole program
    // closes ends as Esc would end it, before anything is asked: nothing
    // half-dragged is kept, saved or asked about, and nothing is left
    // referring to what went.
    void closingDuringADragEndsTheDragFirst()
    {
        enum class Close { window, document, program };
        // Each way of closing gets an application of its own. The framework calls cleanup only
        // after the whole test, so the loop calls it at the end of each round.
        for (const Close how : { Close::window, Close::document, Close::program }) {
            StartApp();
            CDravikDoc* doc = NewDocumentWithRect();
            CSvgElement* rect = doc->GetSvgDocument()->GetAt(0);
            CDravikViewDrawing* view = Frame()->ActiveView();
            // Starts at the rectangle's centre and moves it by (50, 40); had that been kept, it
            // would stand at (70, 70, 270, 170).
            StartDrag(view, QPoint(120, 80), QPoint(170, 120));
            QVERIFY(view->IsTracking());
            CRect atQuestion;
            m_pPrompts->answer = CShellPrompts::SaveAnswer::no;
            // Reads the element through a pointer into the document, which works because the
            // question comes before the document is destroyed.
            m_pPrompts->onAsk = [&] { atQuestion = rect->GetRect(); };
            switch (how) {
            case Close::window: Frame()->GetMdiArea()->currentSubWindow()->close(); break;
            case Close::document: QVERIFY(Frame()->CloseDocument(doc)); break;
            case Close::program: QVERIFY(Frame()->close()); break;
            }
            QCOMPARE(m_pPrompts->questions.size(), 1);
            // The rectangle is already back in its old place when the question is asked, so a Yes
            // could not have saved the dragged position.
            QCOMPARE(atQuestion, CRect(20, 30, 220, 130));
            Settle();
            QVERIFY(Frame()->Documents().empty());
            cleanup();
        }
    }

    // The document destroyed under a view in the middle of a drag: the view
    // lets go of it, and the rest of the gesture does nothing.
    void aDocumentDestroyedUnderADragLeavesTheViewInert()
    {
        auto doc = std::make_unique<CDravikDoc>();
        doc->AddElement(Rect(20, 30, 220, 130));
        QWidget window;
        // The window owns the view, while the document belongs to the test. That lets the document
        // go first.
        auto* view = new CDravikViewDrawing(doc.get(), &window);
        view->resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StartDrag(view, QPoint(120, 80), QPoint(170, 120));
        QVERIFY(view->IsTracking());
        // The reverse of the usual order of destruction. From here on the view must not reach for
        // the document or the element it was dragging.
        doc.reset();
        QCOMPARE(view->GetDocument(), nullptr);
        QVERIFY(!view->IsTracking());
        // The user's hand does not stop when the document goes: a move and a release still arrive,
        // and have to find no drag to continue.
        Mouse(view, QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, QPoint(200, 150), Qt::LeftButton, Qt::NoButton);
        // repaint draws at once, so painting without a document is exercised here and not left to
        // a later event.
        view->viewport()->repaint();
        QVERIFY(!view->ExecuteCommand(ID_EDIT_UNDO));
    }

    void splitterStartsWithTwoPanesOf500()
    {
        CDravikDoc doc;
        CCommandActions actions;
        // Document and actions are declared before the window that uses them, so they outlive it.
        CChildFrame child(&doc, actions.Map());
        child.resize(1010, 700);
        child.show();
        QVERIFY(QTest::qWaitForWindowExposed(&child));
        const QList<int> sizes = child.GetSplitter()->sizes();
        QCOMPARE(sizes.size(), 2);
        // Allows two pixels for the handle and an odd width: 501 and 499 pass, 502 and 499 do not.
        QVERIFY2(qAbs(sizes[0] - sizes[1]) <= 2, qPrintable(QStringLiteral("%1 %2").arg(sizes[0]).arg(sizes[1])));
    }

    // The browser component starts only once the drawing has been painted,
    // so that the drawing never waits for it; a Preview before that starts
    // it at once.
    void previewBrowserStartsAfterTheDrawingIsPainted()
    {
        if (!CSvgViewHtml::IsWebEngineAvailable())
            QSKIP("no web browser component here");
        for (const bool previewFirst : { false, true }) {
            CDravikDoc doc;
            doc.AddElement(Rect(20, 30, 220, 130));
            CCommandActions actions;
            CChildFrame child(&doc, actions.Map());
            CSvgViewHtml* pane = child.GetPreviewView();
            // Building the window alone starts nothing, and it shows no notice either, since the
            // browser is pending and not absent.
            QVERIFY(!pane->IsBrowserStarted());
            QVERIFY(!pane->IsShowingNotice());
            if (previewFirst) {
                // The window has not been shown, so no paint can have triggered the start; Preview
                // must have.
                QVERIFY(doc.Preview());
                QVERIFY(pane->IsBrowserStarted());
                QCOMPARE(pane->GetLoadedUrl().toLocalFile(), doc.GetPreviewPath());
                continue;
            }
            // Counts the drawing's paints as they begin.
            int paints = 0;
            // Stays -1 until the browser is first seen running, then holds the number of paints
            // begun by that moment.
            int paintsWhenStarted = -1;
            CEventCounter counter(QEvent::Paint, [&] {
                ++paints;
            });
            // The drawing paints on the viewport, so that is where its paint events arrive.
            child.GetDrawingView()->viewport()->installEventFilter(&counter);
            QTimer poll;
            connect(&poll, &QTimer::timeout, &poll, [&] {
                // Only the first sighting is recorded; later paints must not raise the number.
                if (paintsWhenStarted < 0 && pane->IsBrowserStarted())
                    paintsWhenStarted = paints;
            });
            // An interval of zero fires on each pass of the event loop, so the start is noticed
            // before many more paints can be counted.
            poll.start(0);
            child.resize(1010, 700);
            child.show();
            QVERIFY(QTest::qWaitForWindowExposed(&child));
            QTRY_VERIFY(pane->IsBrowserStarted());
            // Zero would mean that the browser ran before any paint, and -1 that the timer never
            // saw it start; both fail.
            QVERIFY2(paintsWhenStarted > 0, "the browser started before the drawing was painted");
        }
    }

    void previewWritesAPrivateFileAndEveryPaneLoadsIt()
    {
        StartApp({ WriteDrawing(QStringLiteral("plan.dkd")) });
        CDravikDoc* doc = Frame()->ActiveDocument();
        QVERIFY(doc);
        // The file is made by the first Preview, not by opening the drawing.
        QVERIFY(doc->GetPreviewPath().isEmpty());
        Frame()->RunCommand(ID_WINDOW_NEW);
        const QList<CChildFrame*> frames = Frame()->FramesOf(doc);
        QCOMPARE(frames.size(), 2);
        QVERIFY(frames[0]->GetPreviewView()->GetLoadedUrl().isEmpty());

        // One spy for each window, attached before the command, as both panes must load from a
        // single Preview.
        QSignalSpy firstLoads(frames[0]->GetPreviewView(), &CSvgViewHtml::previewLoaded);
        QSignalSpy secondLoads(frames[1]->GetPreviewView(), &CSvgViewHtml::previewLoaded);
        Frame()->RunCommand(ID_VIEW_PREVIEW);

        const QString path = doc->GetPreviewPath();
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("svg")));
        QVERIFY(path.endsWith(QStringLiteral(".svg")));
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/dravik"));
        // Readable and writable by the owner alone, since a preview shows the content of a drawing
        // that may be private.
        QCOMPARE(FileMode(path), 0600);
        // The file holds the result of MakePreviewSvg, not the plain SVG text that Save SVG
        // writes.
        QCOMPARE(ReadAll(path), QByteArray::fromStdString(MakePreviewSvg(doc->GetSvgDocument()->GetSvg()).svg));
        for (CChildFrame* frame : frames)
            QCOMPARE(frame->GetPreviewView()->GetLoadedUrl(), QUrl(QStringLiteral("file://") + path));

        if (!CSvgViewHtml::IsWebEngineAvailable())
            QSKIP("no web browser component here: the addresses were checked");
        // The signal may already have come, and wait sees only later ones; so the count is looked
        // at first.
        QVERIFY(firstLoads.count() > 0 || firstLoads.wait(kLoadTimeoutMs));
        QVERIFY(secondLoads.count() > 0 || secondLoads.wait(kLoadTimeoutMs));
        QCOMPARE(firstLoads.first().first().toBool(), true);

        // A second Preview rewrites the same file, privately still, and every
        // pane loads it again.
        doc->AddElement(Rect(600, 600, 700, 650));
        // The spy still holds the earlier loads, so the second one is recognised by a higher
        // count.
        const int before = firstLoads.count();
        Frame()->RunCommand(ID_VIEW_PREVIEW);
        QCOMPARE(doc->GetPreviewPath(), path);
        // Rewriting replaces the file, so the mode has to be set again and is checked again.
        QCOMPARE(FileMode(path), 0600);
        QCOMPARE(ReadAll(path), QByteArray::fromStdString(MakePreviewSvg(doc->GetSvgDocument()->GetSvg()).svg));
        QVERIFY(firstLoads.count() > before || firstLoads.wait(kLoadTimeoutMs));
        QVERIFY(frames[0]->GetPreviewView()->GetBrowser()->url().isLocalFile());
    }

    void previewFileIsDeletedWhenTheDocumentCloses()
    {
        StartApp();
        CDravikDoc* doc = NewDocumentWithRect();
        QVERIFY(doc->Preview());
        const QString path = doc->GetPreviewPath();
        QVERIFY(QFile::exists(path));
        // No leftovers of the atomic rewrite beside it.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList { QFileInfo(path).fileName() });

        m_pPrompts->answer = CShellPrompts::SaveAnswer::no;
        QVERIFY(Frame()->CloseDocument(doc));
        // The document is destroyed by a queued clean-up, and its preview file with it, so the
        // file may still exist before this.
        Settle();
        QVERIFY(Frame()->Documents().empty());
        QVERIFY(!QFile::exists(path));
    }

    void previewRecreatesAPrivateFileRemovedBehindItsBack()
    {
        CDravikDoc doc;
        doc.AddElement(Rect(0, 0, 10, 10));
        QVERIFY(doc.Preview());
        const QString first = doc.GetPreviewPath();
        // As a clean-up of temporary files might do while the editor is running.
        QVERIFY(QFile::remove(first));
        QVERIFY(doc.Preview());
        // The path is asked for again, because the new file need not have the old name.
        QVERIFY(QFile::exists(doc.GetPreviewPath()));
        QCOMPARE(FileMode(doc.GetPreviewPath()), 0600);
    }

    void paneWithoutBrowserSaysSoAndTheEditorWorksOn()
    {
        // Has to come before StartApp and the first window, as the pane takes the setting into
        // account when it would create its browser.
        CSvgViewHtml::SetWebEngineAllowed(false);
        StartApp();
        CDravikDoc* doc = NewDocumentWithRect();
        CSvgViewHtml* pane = Frame()->ActiveChild()->GetPreviewView();
        QVERIFY(!pane->GetBrowser());
        QVERIFY(pane->IsShowingNotice());
        QVERIFY(pane->GetNotice().contains(QStringLiteral("cannot be shown")));
        QSignalSpy loads(pane, &CSvgViewHtml::previewLoaded);
        Frame()->RunCommand(ID_VIEW_PREVIEW);
        // No wait is needed: without a browser the failure is signalled during the command itself.
        QCOMPARE(loads.count(), 1);
        QCOMPARE(loads.first().first().toBool(), false);
        // Writing the file does not depend on the pane, so it is there for other uses even when
        // nothing can show it.
        QVERIFY(QFile::exists(doc->GetPreviewPath()));
    }

    void damagedDrawingIsReportedAndOpensNothing()
    {
        StartApp();
        const QString path = Path(QStringLiteral("damaged.dkd"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromHex("FFFF04000C0043537667446F63756D656E740100FFFF"));
        }
        // Gives null and no window; the menu below therefore stays the one for no documents.
        QVERIFY(!m_app->OpenDocumentFile(path));
        QCOMPARE(m_pPrompts->messages.size(), 1);
        // The message has to name the file, or a user opening several could not tell which one
        // failed.
        QVERIFY2(m_pPrompts->messages.first().contains(path), qPrintable(m_pPrompts->messages.first()));
        QVERIFY(Frame()->Documents().empty());
        QCOMPARE(Frame()->GetMenuResource(), IDR_MAINFRAME);
        // A file joins the recent list only after it has been read successfully.
        QVERIFY(!m_app->RecentFiles().Files().contains(path));

        // A file that does not exist is reported the same way.
        QVERIFY(!m_app->OpenDocumentFile(Path(QStringLiteral("missing.dkd"))));
        QCOMPARE(m_pPrompts->messages.size(), 2);
        QVERIFY(m_pPrompts->messages.last().contains(QStringLiteral("missing.dkd")));
    }

    void openingAnOpenFileShowsItsWindow()
    {
        const QString path = WriteDrawing(QStringLiteral("twice.dkd"));
        StartApp({ path });
        CDravikDoc* doc = Frame()->ActiveDocument();
        // "DraVik" has six characters, so mid(6) leaves the number: "DraVik3" gives 3. The test
        // takes whatever number comes and compares only with the next, so the count may start
        // anywhere.
        const int number = m_app->OnFileNew()->GetTitle().mid(6).toInt();
        // The same pointer, so the file was not read a second time into another document, where
        // two copies could overwrite each other.
        QCOMPARE(m_app->OpenDocumentFile(path), doc);
        // Only new documents take numbers.
        QVERIFY(m_app->OpenDocumentFile(WriteDrawing(QStringLiteral("other.dkd"))));
        QCOMPARE(m_app->OnFileNew()->GetTitle(), QStringLiteral("DraVik%1").arg(number + 1));
        m_app->OpenDocumentFile(path);
        QCOMPARE(Frame()->ActiveDocument(), doc);
        // The four are twice.dkd, other.dkd and two new documents; opening twice.dkd three times
        // added only one.
        QCOMPARE(Frame()->Documents().size(), std::size_t { 4 });
        QCOMPARE(doc->GetTitle(), QStringLiteral("twice.dkd"));
        QCOMPARE(doc->GetSvgDocument()->GetCount(), int(EveryKindEntries().size()));
    }

    void droppedDrawingsOpenAndStencilsJoinTheBar()
    {
        StartApp();
        // A name that is not UTF-8 keeps its bytes through the drop.
        const QString path = WriteDrawing(FileNameFromBytes("dropped\xff.dkd"));
        const QByteArray bytes = QByteArray::fromStdString(FileNameToBytes(path));
        CSvgList stencil;
        stencil.Add(Rect(0, 0, 40, 30));
        const QString stencilPath = Path(QStringLiteral("dropped.dks"));
        stencil.WriteStencil(QFile::encodeName(stencilPath).toStdString());
        stencil.DeleteAll();
        // The address is built from the raw bytes with percent signs, FF as %FF. Going through
        // fromLocalFile would encode the name's text as UTF-8 and lose the byte.
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(stencilPath),
                       QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")) });
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &enter);
        // A window that does not accept the drag is never offered the drop by a real desktop, so
        // this is checked even though the drop is sent directly.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &drop);
        QVERIFY(Frame()->ActiveDocument());
        QCOMPARE(Frame()->ActiveDocument()->GetPathName(), path);
        // Two files were dropped but only the drawing became a document; the stencil went to the
        // palette.
        QCOMPARE(Frame()->Documents().size(), std::size_t { 1 });
        const CStencilPalette* palette = FindStencilPalette(Frame());
        QVERIFY(palette);
        QCOMPARE(palette->GetList()->count(), 1);
        // The stencil is copied into the palette's own folder, so it stays available when the
        // dropped file is gone. The folder's path ends in a slash.
        QVERIFY(QFileInfo::exists(palette->GetFolder() + QStringLiteral("dropped.dks")));
        QCOMPARE(m_app->Settings().value(QStringLiteral("Stencils/Current")).toString(), QStringLiteral("dropped.dks"));
    }

    void modifiedFlagAndTheQuestionOnClose()
    {
        StartApp();
        CDravikDoc* doc = m_app->OnFileNew();
        QVERIFY(!doc->IsModified());
        // Attached after the document is made, so it counts only the change caused by adding the
        // element.
        QSignalSpy modified(doc, &CDravikDoc::modifiedChanged);
        doc->AddElement(Rect(20, 30, 220, 130));
        QVERIFY(doc->IsModified());
        QCOMPARE(modified.count(), 1);
        QVERIFY(Frame()->ActiveChild()->isWindowModified());
        // Both the document window and the main window carry the mark, as a maximized document
        // shows its title in the main one.
        QVERIFY(Frame()->isWindowModified());

        // Cancel keeps the document open.
        m_pPrompts->answer = CShellPrompts::SaveAnswer::cancel;
        CloseActiveSubWindow();
        QCOMPARE(m_pPrompts->questions, QStringList { QStringLiteral("Save changes to %1?").arg(doc->GetTitle()) });
        QCOMPARE(Frame()->Documents().size(), std::size_t { 1 });

        // Yes saves under the name chosen, then closes.
        m_pPrompts->answer = CShellPrompts::SaveAnswer::yes;
        m_pPrompts->saveName = Path(QStringLiteral("answered.dkd"));
        CloseActiveSubWindow();
        QVERIFY(Frame()->Documents().empty());
        CSvgDocument saved;
        // Read back from disk, since the document itself has closed by now.
        saved.LoadFile(QFile::encodeName(m_pPrompts->saveName).toStdString());
        QCOMPARE(saved.GetCount(), 1);

        // Yes with the save dialog cancelled keeps it open; No discards.
        doc = NewDocumentWithRect();
        // The answer is still Yes. With no name to save under, the document cannot be saved, and
        // closing it would lose the work.
        m_pPrompts->saveName.clear();
        CloseActiveSubWindow();
        QCOMPARE(Frame()->Documents().size(), std::size_t { 1 });
        m_pPrompts->answer = CShellPrompts::SaveAnswer::no;
        CloseActiveSubWindow();
        QVERIFY(Frame()->Documents().empty());

        // Undoing back to the saved state leaves nothing to ask about.
        doc = NewDocumentWithRect();
        // Adding the rectangle was the only step, so one undo returns to the saved state and
        // clears the modified flag.
        Frame()->RunCommand(ID_EDIT_UNDO);
        QVERIFY(!doc->IsModified());
        // Drops the questions of the steps above, so that an empty list speaks for this close
        // only.
        m_pPrompts->questions.clear();
        CloseActiveSubWindow();
        QVERIFY(m_pPrompts->questions.isEmpty());
        QVERIFY(Frame()->Documents().empty());
    }

    void exitAsksAboutEveryChangedDocument()
    {
        StartApp();
        NewDocumentWithRect();
        NewDocumentWithRect();
        m_app->OnFileNew(); // unchanged: not asked about
        // Cancelling at the first question must end the whole exit: one question is counted, not
        // two, and the three documents stay open.
        m_pPrompts->answer = CShellPrompts::SaveAnswer::cancel;
        QVERIFY(!Frame()->close());
        QCOMPARE(m_pPrompts->questions.size(), 1);
        QCOMPARE(Frame()->Documents().size(), std::size_t { 3 });
        m_pPrompts->answer = CShellPrompts::SaveAnswer::no;
        // Counting starts afresh, so the two below are the two changed documents and nothing from
        // the cancelled exit.
        m_pPrompts->questions.clear();
        QVERIFY(Frame()->close());
        Settle();
        QCOMPARE(m_pPrompts->questions.size(), 2);
        QVERIFY(Frame()->Documents().empty());
    }

    void saveAsWritesAtomicallyAndRenamesTheDocument()
    {
        StartApp();
        CDravikDoc* doc = NewDocumentWithRect();
        const QString target = Path(QStringLiteral("saved.dkd"));
        {
            // An existing file makes this a replacement, so the comparison below also shows that
            // nothing of the old content survives.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        m_pPrompts->saveName = target;
        Frame()->RunCommand(ID_FILE_SAVE_AS);
        QCOMPARE(m_pPrompts->suffixes, QStringList { QStringLiteral("dkd") });
        QCOMPARE(m_pPrompts->filters.first(), QStringLiteral("DraVik Files (*.dkd);;All Files (*)"));
        // The file must equal the document's serialised form byte for byte; reading it back would
        // miss stray bytes at the end.
        QCOMPARE(ReadAll(target), QByteArray(reinterpret_cast<const char*>(doc->GetSvgDocument()->ToBytes().data()),
                                             qsizetype(doc->GetSvgDocument()->ToBytes().size())));
        QVERIFY(!doc->IsModified());
        QCOMPARE(doc->GetTitle(), QStringLiteral("saved.dkd"));
        QCOMPARE(doc->GetPathName(), target);
        // A temporary file named after the target, such as one with an added suffix, would match
        // the pattern and show up as a second entry.
        QCOMPARE(QDir(m_dir.path()).entryList({ QStringLiteral("saved.dkd*") }), QStringList { "saved.dkd" });

        // A write that fails says why and leaves the old file and the
        // document's name as they were.
        doc->AddElement(Rect(1, 1, 5, 5));
        // The folder does not exist, so the write fails before anything could be replaced.
        m_pPrompts->saveName = Path(QStringLiteral("no-such-folder/other.dkd"));
        Frame()->RunCommand(ID_FILE_SAVE_AS);
        QCOMPARE(m_pPrompts->messages.size(), 1);
        QVERIFY(m_pPrompts->messages.first().contains(QStringLiteral("other.dkd")));
        QCOMPARE(doc->GetPathName(), target);
        // The change has not been stored anywhere, so the document must go on asking about it.
        QVERIFY(doc->IsModified());

        // Save goes to the document's own file without asking.
        m_pPrompts->suffixes.clear();
        Frame()->RunCommand(ID_FILE_SAVE);
        // The save dialog adds a suffix each time it is asked, so an empty list proves that it was
        // not.
        QVERIFY(m_pPrompts->suffixes.isEmpty());
        QVERIFY(!doc->IsModified());
        CSvgDocument reread;
        reread.LoadFile(QFile::encodeName(target).toStdString());
        // Two elements: the first rectangle and the one whose Save As failed.
        QCOMPARE(reread.GetCount(), 2);
    }

    void saveSvgWritesTheSvgTextAndChangesNothingElse()
    {
        StartApp();
        CDravikDoc* doc = NewDocumentWithRect();
        const QString target = Path(QStringLiteral("picture.svg"));
        m_pPrompts->saveName = target;
        Frame()->RunCommand(ID_FILE_SAVE_SVG);
        QCOMPARE(m_pPrompts->filters.last(), QStringLiteral("Svg Files (*.svg);;All Files (*)"));
        QCOMPARE(m_pPrompts->suffixes.last(), QStringLiteral("svg"));
        QCOMPARE(ReadAll(target), QByteArray::fromStdString(doc->GetSvgDocument()->GetSvg()));
        // Lines end in CR LF, also on this platform.
        QVERIFY(ReadAll(target).contains("\r\n"));
        // Exporting a picture does not store the drawing, so the document still counts as unsaved
        // and takes no name from the SVG file.
        QVERIFY(doc->IsModified());
        QVERIFY(doc->GetPathName().isEmpty());

        Frame()->RunCommand(ID_VIEW_SVG);
        QCOMPARE(m_pPrompts->svgShown, QStringList { QString::fromStdString(doc->GetSvgDocument()->GetSvg()) });
    }

    void svgCodeDialogCopiesTheTextAsEdited()
    {
        CSvgCodeDlg dialog(QStringLiteral("<svg>\r\n\t<rect/>\r\n</svg>"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Viewing SVG Code"));
        dialog.GetEdit()->appendPlainText(QStringLiteral("<!-- edited -->"));
        dialog.GetCopyButton()->click();
        // Compared with the edit's own text and not the original, because a text edit gives its
        // lines back ended by a plain line feed.
        QCOMPARE(QGuiApplication::clipboard()->text(), dialog.GetEdit()->toPlainText());
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("<!-- edited -->")));
        // The cursor stays at the start, so long code is shown from its first line.
        QCOMPARE(dialog.GetEdit()->textCursor().position(), 0);
    }

    // Opened and saved drawings join the desktop's list beside the other
    // programs' entries; a list that cannot be read is left as it is.
    void drawingsJoinTheDesktopsRecentlyUsedList()
    {
        // main points XDG_DATA_HOME into this run's folder, so the user's real list is not
        // touched.
        const QString list = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/recently-used.xbel");
        QDir().mkpath(QFileInfo(list).path());
        const QByteArray other = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
                                 "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                 "<bookmark href=\"file:///tmp/letter.txt\" added=\"2026-01-01T10:00:00Z\" "
                                 "modified=\"2026-01-01T10:00:00Z\" visited=\"2026-01-01T10:00:00Z\">"
                                 "<info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
                                 "<bookmark:applications><bookmark:application name=\"Editor\" exec=\"editor %u\" "
                                 "modified=\"2026-01-01T10:00:00Z\" count=\"1\"/></bookmark:applications>"
                                 "</metadata></info></bookmark>\n</xbel>\n";
        // QVERIFY inside a lambda returns from the lambda only. The contents compared later would
        // show a write that did not happen.
        auto write = [&](const QByteArray& bytes) {
            QFile file(list);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        };
        auto read = [&] {
            QFile file(list);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // Another program's entry is in place before the editor adds its own, to show that it is
        // kept.
        write(other);
        StartApp();
        const QString path = WriteDrawing(QStringLiteral("plan \u00e9t\u00e9.dkd"));
        QVERIFY(m_app->OpenDocumentFile(path));
        const QByteArray after = read();
        QVERIFY(after.contains("href=\"file:///tmp/letter.txt\""));
        // Addresses in the list are percent-encoded UTF-8: each accented letter in the name
        // becomes the two bytes %C3%A9.
        const QByteArray address = QUrl::fromLocalFile(path).toEncoded();
        QVERIFY2(address.contains("plan%20%C3%A9t%C3%A9.dkd"), address.constData());
        QVERIFY2(after.contains("href=\"" + address + "\""), after.constData());
        QVERIFY(after.contains("type=\"application/x-dravik-drawing\""));
        QVERIFY(after.contains("name=\"DraVik\""));

        Frame()->RunCommand(ID_FILE_SAVE);
        // Opening counted as the first use and saving as the second; the entry is updated, not
        // doubled.
        QVERIFY(read().contains("count=\"2\""));

        write("<xbel damaged");
        // Opening succeeds all the same: the desktop's list is an extra, and trouble with it must
        // not keep a user from a drawing.
        QVERIFY(m_app->OpenDocumentFile(WriteDrawing(QStringLiteral("second.dkd"))));
        // Writing a fresh list over one that cannot be parsed would lose the other programs'
        // entries.
        QCOMPARE(read(), QByteArray("<xbel damaged"));
        QFile::remove(list);
    }

    void recentFilesKeepTheLastFourNewestFirst()
    {
        StartApp();
        QStringList paths;
        for (int i = 0; i < 5; ++i)
            paths.append(WriteDrawing(QStringLiteral("r%1.dkd").arg(i)));
        for (const QString& path : paths)
            QVERIFY(m_app->OpenDocumentFile(path));
        // Five files were opened and four fit, so r0, the oldest, has dropped off.
        QCOMPARE(m_app->RecentFiles().Files(), (QStringList { paths[4], paths[3], paths[2], paths[1] }));
        // Saving puts a file back on top, once.
        Frame()->ActivateDocument(m_app->OpenDocumentFile(paths[2]));
        Frame()->RunCommand(ID_FILE_SAVE);
        // r2 moves from third place to the front and the others keep their order; the list does
        // not grow or repeat it.
        QCOMPARE(m_app->RecentFiles().Files(), (QStringList { paths[2], paths[4], paths[3], paths[1] }));

        // Reads the keys through a second settings object, to check the stored form: File1 is the
        // newest, and there is no File5.
        QSettings stored(SettingsPath(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Recent File List/File1")).toString(), paths[2]);
        QCOMPARE(stored.value(QStringLiteral("Recent File List/File4")).toString(), paths[1]);
        QVERIFY(!stored.contains(QStringLiteral("Recent File List/File5")));

        QAction* first = Frame()->Actions().Action(ID_FILE_MRU_FILE1);
        QVERIFY(first->text().startsWith(QStringLiteral("&1 ")));
        // Only the end is compared, as a long folder path may be shortened in the menu.
        QVERIFY(first->text().endsWith(QStringLiteral("r2.dkd")));
        QVERIFY(first->isVisible());
        QVERIFY(Frame()->Actions().Action(ID_FILE_MRU_FILE4)->isVisible());

        // Save As puts the new name first; a recent file gone missing drops out.
        m_pPrompts->saveName = Path(QStringLiteral("renamed.dkd"));
        Frame()->RunCommand(ID_FILE_SAVE_AS);
        QCOMPARE(m_app->RecentFiles().Files().first(), m_pPrompts->saveName);
        QVERIFY(QFile::remove(paths[2]));
        // After Save As the list is renamed, r2, r4, r3, so index 1 is the file just removed. The
        // failed opening is what takes it off the list.
        m_app->OpenRecentFile(1);
        QVERIFY(!m_app->RecentFiles().Files().contains(paths[2]));

        // A new start shows the list the last one left.
        m_app.reset();
        // The settings file is kept between the two starts, since init runs only before a test.
        StartApp();
        QCOMPARE(m_app->RecentFiles().Files().first(), Path(QStringLiteral("renamed.dkd")));
    }

    void recentFileMenuTextsAreEscapedAndShort()
    {
        CRecentFileList list(4);
        list.Add(QStringLiteral("/tmp/a&b.dkd"));
        // A menu takes a single "&" as the mark of an access key, so one in a file name is
        // doubled. The one before the digit is meant as such a mark.
        QCOMPARE(list.MenuText(0), QStringLiteral("&1 /tmp/a&&b.dkd"));
        // 94 characters in all: 5 before the long folder name, 80 in it and 9 after.
        const QString deep = QStringLiteral("/tmp/") + QString(80, QLatin1Char('x')) + QStringLiteral("/plan.dkd");
        list.Add(deep);
        // The newest entry is at index 0, so this is the long path. Shortening takes from the
        // middle and keeps the file name, by which a user knows the entry.
        QVERIFY(list.MenuText(0).size() < 60);
        QVERIFY(list.MenuText(0).endsWith(QStringLiteral("/plan.dkd")));
        // The list has room for four but holds two, so index 2 gives an empty text and not an
        // error.
        QVERIFY(list.MenuText(2).isEmpty());
    }

    void commandStatesFollowTheDocument()
    {
        StartApp();
        // No document: the view's and the document's commands are disabled.
        QVERIFY(!Frame()->QueryCommand(ID_EDIT_CUT).enabled);
        QVERIFY(!Frame()->QueryCommand(ID_FILE_SAVE).enabled);
        QVERIFY(Frame()->QueryCommand(ID_FILE_NEW).enabled);
        QVERIFY(Frame()->QueryCommand(ID_VIEW_TOOLBAR).checked);

        CDravikDoc* doc = m_app->OnFileNew();
        for (int id : { ID_VIEW_SVG, ID_FILE_SAVE_SVG, ID_VIEW_PREVIEW, ID_FILE_SAVE_STENCIL, ID_EDIT_UNDO }) {
            QVERIFY2(!Frame()->QueryCommand(id).enabled, qPrintable(QString::number(id)));
            // The action shown in menus and toolbars must agree with the query, which is asked
            // separately above.
            QVERIFY(!Frame()->Actions().Action(id)->isEnabled());
        }
        QVERIFY(Frame()->QueryCommand(ID_FILE_SAVE).enabled);
        QVERIFY(Frame()->QueryCommand(ID_WINDOW_NEW).enabled);

        doc->AddElement(Rect(20, 30, 220, 130));
        // Refreshes the actions by hand, because the test does not return to the event loop before
        // looking at them.
        Frame()->UpdateCommandStates();
        for (int id : { ID_VIEW_SVG, ID_FILE_SAVE_SVG, ID_VIEW_PREVIEW, ID_FILE_SAVE_STENCIL, ID_EDIT_UNDO,
                        ID_EDIT_DELETE, ID_SHAPE_FILL_COLOUR, ID_EDIT_BRING_TO_FRONT }) {
            QVERIFY2(Frame()->QueryCommand(id).enabled, qPrintable(QString::number(id)));
            QVERIFY2(Frame()->Actions().Action(id)->isEnabled(), qPrintable(QString::number(id)));
        }
        // One element selected: the commands for two or more stay off, and
        // Edit > Properties never comes on.
        QVERIFY(!Frame()->Actions().Action(ID_ALIGN_LEFT)->isEnabled());
        QVERIFY(!Frame()->Actions().Action(ID_FORMAT_GROUP)->isEnabled());
        QVERIFY(!Frame()->Actions().Action(ID_EDIT_PROPERTIES)->isEnabled());
        // The selected element is a rectangle without text, so the text commands have nothing to
        // work on.
        QVERIFY(!Frame()->Actions().Action(ID_TEXT_BOLD)->isEnabled());

        // The toolbar toggle hides and shows the toolbar and says which.
        Frame()->RunCommand(ID_VIEW_TOOLBAR);
        // isVisibleTo asks whether the toolbar would show if the main window did, so the result
        // does not depend on the window being on screen.
        QVERIFY(!Frame()->GetToolBar()->isVisibleTo(Frame()));
        QVERIFY(!Frame()->QueryCommand(ID_VIEW_TOOLBAR).checked);
        Frame()->RunCommand(ID_VIEW_TOOLBAR);
        QVERIFY(Frame()->QueryCommand(ID_VIEW_TOOLBAR).checked);
    }

    void statusBarHasItsSixPanes()
    {
        StartApp();
        for (int pane = 0; pane < CMainFrame::paneCount; ++pane)
            QVERIFY(Frame()->GetStatusPane(pane));
        QCOMPARE(Frame()->GetStatusPane(CMainFrame::paneMessage)->text(), QStringLiteral("Ready"));
        QVERIFY(Frame()->GetStatusPane(CMainFrame::paneSpare)->text().isEmpty());
        // The spare pane has no text of its own, so its width has to come from a sample text.
        QVERIFY(Frame()->GetStatusPane(CMainFrame::paneSpare)->minimumWidth()
                >= Frame()->fontMetrics().horizontalAdvance(QStringLiteral("0,0")));
        m_app->OnFileNew();
        // Sent by hand so that the position is exact. The negative value shows that positions
        // above the drawing's origin are shown with their sign.
        emit Frame()->ActiveView()->pointerMoved(QPoint(120, -7));
        QCOMPARE(Frame()->GetStatusPane(CMainFrame::panePointer)->text(), QStringLiteral("120,-7"));
        QVERIFY(Frame()->GetStatusPane(CMainFrame::paneSpare)->text().isEmpty());
    }

    void zoomFieldFollowsTheActiveWindowAndSetsItsZoom()
    {
        StartApp();
        CZoomField* field = Frame()->GetZoomField();
        QVERIFY(field);
        QVERIFY2(!field->isEnabled(), "no window to zoom");
        m_app->OnFileNew();
        CDravikViewDrawing* first = Frame()->ActiveView();
        QVERIFY(field->isEnabled());
        QCOMPARE(field->currentText(), QStringLiteral("100%"));
        // One step up from 100% is 125%, and the field follows a change that did not come from it.
        Frame()->RunCommand(ID_VIEW_ZOOM_IN);
        QCOMPARE(field->currentText(), QStringLiteral("125%"));

        // A number typed with or without "%" and Enter; nonsense changes
        // nothing.
        struct Typed {
            QString text;
            double zoom;
        };
        // 250 means 2.5 times; spaces and "%" are ignored, so " 40 % " gives 0.4; "many" leaves
        // that 0.4 in place; 99999 would be about 1000 times and is held at the limit of 32.
        for (const Typed& typed : { Typed { QStringLiteral("250"), 2.5 }, Typed { QStringLiteral(" 40 % "), 0.4 },
                                    Typed { QStringLiteral("many"), 0.4 }, Typed { QStringLiteral("99999"), 32 } }) {
            // Focus is set in each round, as accepting a value may hand it back to the drawing.
            field->setFocus();
            field->setEditText(typed.text);
            QTest::keyClick(field, Qt::Key_Return);
            Settle();
            QCOMPARE(first->GetZoom(), typed.zoom);
        }
        // Shows the zoom actually applied, 32 times, and not the 99999 typed.
        QCOMPARE(field->currentText(), QStringLiteral("3200%"));

        // Another window shows its own zoom.
        m_app->OnFileNew();
        // The zoom belongs to the view: the first stays at 32 times while the new one starts at 1.
        QVERIFY(Frame()->ActiveView() != first);
        QCOMPARE(field->currentText(), QStringLiteral("100%"));
    }

    void startUpResetsTheStencilFolderAndKeepsTheCurrentStencil()
    {
        {
            // In a block of its own, so that the settings are written out before the application
            // reads the file.
            QSettings before(SettingsPath(), QSettings::IniFormat);
            before.setValue(QStringLiteral("Stencils/Folder"), QStringLiteral("/somewhere/else/"));
            before.setValue(QStringLiteral("Stencils/Current"), QStringLiteral("flow.dks"));
        }
        const QString own = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/dravik/stencils/");
        QDir(own).removeRecursively(); // another test may have added a stencil
        StartApp();
        QVERIFY(Frame()->Documents().empty());
        // The user's own folder, made only when a stencil is first written
        // there; nothing is made beside the program.
        const QString folder = m_app->Settings().value(QStringLiteral("Stencils/Folder")).toString();
        // The stored folder is overwritten at each start, while the stored stencil name below
        // survives, even though no such file exists in the folder.
        QCOMPARE(folder, own);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/stencils")));
        QCOMPARE(m_app->Settings().value(QStringLiteral("Stencils/Current")).toString(), QStringLiteral("flow.dks"));
    }

    void aboutBoxShowsTheVersion()
    {
        // DRAVIK_VERSION is a string literal joined to the text before it, so a new version number
        // needs no change here.
        QCOMPARE(CAboutDlg::VersionText(), QStringLiteral("DraVik  v" DRAVIK_VERSION));
        CAboutDlg about;
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("aboutVersion"))->text(), QStringLiteral("DraVik  v" DRAVIK_VERSION));
        QCOMPARE(about.size(), QSize(520, 317));
        // A picture missing from the program's resources would load as a null pixmap without any
        // other error.
        QVERIFY(!about.findChild<QLabel*>(QStringLiteral("aboutPicture"))->pixmap().isNull());
    }

    // The desktop's Close key reaches File > Close, not only the document
    // window's own menu (a key claimed twice would run neither).
    void closeKeyClosesTheDocument()
    {
        StartApp();
        m_app->OnFileNew();
        Frame()->activateWindow();
        // Shortcuts act only in the active window, so the key must wait until the window has
        // become active.
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        // Sent to the drawing view, where the focus would be, so the key has to travel the same
        // way as a user's.
        QTest::keyClick(Frame()->ActiveView(), Qt::Key_W, Qt::ControlModifier);
        Settle();
        QVERIFY(Frame()->Documents().empty());
    }

    void splashIsClosedByAKeyThatGoesNowhereElse()
    {
        StartApp();
        m_app->OnFileNew();
        // main switches the splash off for the other tests; it is switched off again at the end.
        CSplashWnd::EnableSplashScreen(true);
        CSplashWnd::ShowSplashScreen(Frame());
        QVERIFY(CSplashWnd::Current());
        // Compared as a count before and after, because a Ctrl+N that got through would add one
        // document.
        const int documents = int(Frame()->Documents().size());
        // Ctrl+N would open a document; during the splash it only closes it.
        QTest::keyClick(Frame()->ActiveView(), Qt::Key_N, Qt::ControlModifier);
        Settle();
        QVERIFY(!CSplashWnd::Current());
        QCOMPARE(int(Frame()->Documents().size()), documents);
        CSplashWnd::EnableSplashScreen(false);
    }

    void helpShowsTheProgramsOwnPage()
    {
        StartApp();
        Frame()->RunCommand(ID_HELP_FINDER);
        auto* help = Frame()->GetHelpWindow();
        QVERIFY(help);
        // Being created is not enough: the command has to show the window as well.
        QVERIFY(help->isVisible());
        QVERIFY(Frame()->Actions().Action(ID_TOOL_RECT)->whatsThis().size() > 0);
    }

    void fileFiltersInQtSyntax()
    {
        // The old form is pairs of label and pattern split by "|" and ended by "||". A pattern
        // already in the label is not repeated, and "*.*" becomes "*", since on this platform
        // "*.*" would hide names without a dot.
        QCOMPARE(QtFileFilter(QStringLiteral("Svg Files (*.svg)|*.svg|All Files (*.*)|*.*||")),
                 QStringLiteral("Svg Files (*.svg);;All Files (*)"));
        // This label has no pattern in it, so one is added, with the semicolon turned into the
        // space Qt expects.
        QCOMPARE(QtFileFilter(QStringLiteral("Pictures|*.png;*.jpg||")), QStringLiteral("Pictures (*.png *.jpg)"));
        QCOMPARE(QtFileFilter(QString()), QString());
    }

    void stencilNamesComeFromTheTitle()
    {
        // The name is put in lower case and loses one ".dkd" at the end, whatever its case:
        // "a.dkd.dkd" keeps the first one. "ab" is shorter than the suffix and must not be cut,
        // and ".dkd" alone leaves nothing.
        const std::pair<const char*, const char*> cases[] = {
            { "Plan.DKD", "plan" }, { "Drawing1", "drawing1" }, { "a.dkd.dkd", "a.dkd" }, { "ab", "ab" }, { ".dkd", "" },
        };
        for (const auto& [title, name] : cases)
            QCOMPARE(CDravikDoc::StencilNameFor(QString::fromLatin1(title)), QString::fromLatin1(name));
    }

    void fontDescriptionsMapToQtFontsAndBack()
    {
        LOGFONT font;
        font.SetFaceName("Liberation Serif");
        // A negative height is the size of the characters in pixels, without the extra space above
        // them: 16 pixels at 96 dpi are 16 * 72 / 96 = 12 points.
        font.lfHeight = -16;
        font.lfWeight = FW_BOLD;
        font.lfItalic = 1;
        font.lfCharSet = 0;
        font.lfPitchAndFamily = 34;
        // The size is passed separately in tenths of a point, so 120 gives 12.0.
        const QFont qt = QFontFromLogFont(font, 120);
        QCOMPARE(qt.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(qt.pointSizeF(), 12.0);
        QVERIFY(qt.bold() && qt.italic() && !qt.underline());

        int tenths = 0;
        // The old description is passed in as a base, because a QFont has no place for fields such
        // as the pitch and family; those come back from it unchanged.
        const LOGFONT back = LogFontFromQFont(qt, font, &tenths);
        QCOMPARE(tenths, 120);
        QCOMPARE(back, font); // -16 is 12 points at 96 dpi; the rest kept

        QFont underlined = qt;
        underlined.setUnderline(true);
        underlined.setPointSize(9);
        const LOGFONT changed = LogFontFromQFont(underlined, font, &tenths);
        QCOMPARE(changed.lfUnderline, std::uint8_t { 1 });
        // 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels, negative as before, and 90 tenths.
        QCOMPARE(changed.lfHeight, -12);
        QCOMPARE(tenths, 90);
    }
};

// The order matters: element classes are registered before drawings are made, the environment is
// set before QApplication reads it, and the measuring context, which relies on Qt's fonts, is
// installed after.
int main(int argc, char** argv)
{
    RegisterEditingClasses();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the user's own: settings, caches and run-time files go to a
    // folder of this run.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    // A run-time folder given by the session is used as it is; one is made only if there is none,
    // closed to everyone but its owner.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir().mkpath(home.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("runtime"))));
    }
    PrepareEditorEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("DraVikTest"));
    QCoreApplication::setApplicationName(QStringLiteral("DraVikTest"));
    InstallQtMeasuringDC();
    // The splash would take the first key or click of a test, as the test for it shows.
    CSplashWnd::EnableSplashScreen(false);
    EditorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EditorTest.moc"
