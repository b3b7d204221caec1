// The preview pane as a user meets it: it follows the drawing by itself
// about 300 ms after the last change while it is shown, from a text built a
// slice at a time that is the one Save SVG writes; and its animations run
// only while someone can watch them, with a Play/Pause button on the pane.
#include "editing/EditingClasses.h"
#include "app/ChildFrame.h"
#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/LivePreview.h"
#include "app/PreviewLinks.h"
#include "app/PreviewPlayback.h"
#include "app/PreviewView.h"
#include "app/SvgSliceWriter.h"
#include "app/support/EditorHarness.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "support/EveryKindDrawing.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace editor_harness;

namespace {

constexpr int kLoadTimeoutMs = 20000;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A drawing of many elements: the every-kind drawing over and over.
void FillLargeDrawing(CSvgDocument& drawing, int copies)
{
    for (int copy = 0; copy < copies; ++copy) {
        CSvgDocument one;
        FillEveryKindDrawing(one);
        for (auto& element : one.RemoveAll())
            drawing.Add(std::move(element));
    }
}

// Mouse events straight to the drawing view's viewport.
void Mouse(CDravikViewDrawing* view, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget* viewport = view->viewport();
    QMouseEvent event(type, QPointF(p), QPointF(viewport->mapToGlobal(p)), button, buttons, {});
    QApplication::sendEvent(viewport, &event);
}

// A rectangle drawn with the Rectangle tool from a to b.
void DrawRect(CDravikViewDrawing* view, QPoint a, QPoint b)
{
    QVERIFY(view->ExecuteCommand(ID_TOOL_RECT));
    Mouse(view, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
}

QString SvgOf(CSvgDocument& drawing)
{
    return QString::fromStdString(MakePreviewSvg(drawing.GetSvg()).svg);
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Editor> m_editor;

    CMainFrame* Frame() const { return m_editor->Frame(); }
    CChildFrame* Child() const { return Frame()->ActiveChild(); }
    CSvgViewHtml* Pane() const { return Child()->GetPreviewView(); }
    CDravikDoc* Doc() const { return Frame()->ActiveDocument(); }

    void Start()
    {
        m_editor = std::make_unique<Editor>(m_dir.path());
        QVERIFY(m_editor->Started());
        Frame()->show();
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        QVERIFY(m_editor->App().OnFileNew());
    }

    // Waits until the live preview has nothing left to do.
    bool WaitSettled(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return !Doc()->LivePreview().IsBusy() && !Doc()->LivePreview().IsBehind(); },
                               timeoutMs);
    }

private slots:
    void cleanup() { m_editor.reset(); }

    // The slices put together are the text Save SVG writes, whatever the
    // size of the steps and whether the header's numbers change length.
    void slicesMakeTheTextSaveSvgWrites_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("budgetUs");
        QTest::addColumn<bool>("extentKnown");
        QTest::newRow("one element a step") << 1 << 0 << false;
        QTest::newRow("one element a step, extent known") << 1 << 0 << true;
        QTest::newRow("large drawing, short steps") << 40 << 200 << true;
        QTest::newRow("large drawing, one step") << 40 << 10000000 << false;
        QTest::newRow("empty drawing") << 0 << 0 << false;
    }

    void slicesMakeTheTextSaveSvgWrites()
    {
        QFETCH(int, copies);
        QFETCH(int, budgetUs);
        QFETCH(bool, extentKnown);
        CSvgDocument drawing;
        FillLargeDrawing(drawing, copies);
        if (extentKnown)
            drawing.ComputeExtent();
        CSvgSliceWriter writer(drawing);
        int steps = 1;
        while (!writer.Step(std::chrono::microseconds(budgetUs)))
            ++steps;
        const std::string sliced = writer.Take();
        QCOMPARE(QString::fromStdString(sliced), QString::fromStdString(drawing.GetSvg()));
        if (budgetUs == 0 && copies > 0)
            QVERIFY2(steps > drawing.GetList().GetSize() / 16, qPrintable(QString::number(steps)));
    }

    // Drawn on the canvas, the rectangle reaches the preview by itself,
    // not at once but about 300 ms after the edit; a burst of edits is
    // written once, after the last; the Preview command still writes at
    // once.
    void previewFollowsTheDrawingAfterTheLastChange()
    {
        Start();
        CDravikViewDrawing* view = Child()->GetDrawingView();
        QSignalSpy written(Doc(), &CDravikDoc::livePreviewWritten);
        QSignalSpy loads(Pane(), &CSvgViewHtml::previewLoaded);
        QVERIFY(Doc()->GetPreviewPath().isEmpty());

        DrawRect(view, { 40, 40 }, { 200, 120 });
        QCOMPARE(Doc()->GetSvgDocument()->GetList().GetSize(), 1);
        QTest::qWait(150);
        QCOMPARE(written.count(), 0);
        QVERIFY(written.wait(5000));
        QCOMPARE(QString::fromUtf8(ReadAll(Doc()->GetPreviewPath())), SvgOf(*Doc()->GetSvgDocument()));
        QTRY_COMPARE(Pane()->GetLoadedUrl(), QUrl(QStringLiteral("file://") + Doc()->GetPreviewPath()));
        if (Pane()->GetBrowser()) {
            QVERIFY(loads.count() > 0 || loads.wait(kLoadTimeoutMs));
            QCOMPARE(loads.last().first().toBool(), true);
        }

        // Five edits 50 ms apart: one write, after the last.
        written.clear();
        for (int i = 0; i < 5; ++i) {
            DrawRect(view, { 40 + 30 * i, 200 }, { 60 + 30 * i, 230 });
            QTest::qWait(50);
            QCOMPARE(written.count(), 0);
        }
        QVERIFY(written.wait(5000));
        QVERIFY(WaitSettled());
        QCOMPARE(written.count(), 1);
        QCOMPARE(QString::fromUtf8(ReadAll(Doc()->GetPreviewPath())), SvgOf(*Doc()->GetSvgDocument()));

        // A redraw that changes nothing writes nothing and loads nothing.
        written.clear();
        Doc()->UpdateAllViews(nullptr, CDravikDoc::hintRedraw);
        QTest::qWait(600);
        QVERIFY(WaitSettled());
        QCOMPARE(written.count(), 0);

        // Preview writes at once, and drops a live update that waits.
        DrawRect(view, { 300, 40 }, { 360, 90 });
        QSignalSpy commanded(Doc(), &CDravikDoc::updateViews);
        Frame()->RunCommand(ID_VIEW_PREVIEW);
        QCOMPARE(QString::fromUtf8(ReadAll(Doc()->GetPreviewPath())), SvgOf(*Doc()->GetSvgDocument()));
        QTest::qWait(600);
        QVERIFY(WaitSettled());
        QCOMPARE(written.count(), 0);
    }

    // A change during the build (which takes many turns of the event loop
    // for a large drawing) starts the wait again: what is written is the
    // drawing as it ended.
    void aChangeDuringTheBuildIsNotLost()
    {
        Start();
        CSvgDocument& drawing = *Doc()->GetSvgDocument();
        // Large enough that its text takes several slices of the build.
        FillLargeDrawing(drawing, 2000);
        CLivePreview& live = Doc()->LivePreview();
        QSignalSpy written(Doc(), &CDravikDoc::livePreviewWritten);
        const int builds = live.BuildCount();
        Doc()->UpdateAllViews(nullptr, CDravikDoc::hintRedraw);
        // A turn of the event loop at a time, so that the change comes
        // while the text is being built, not while it is being written.
        QElapsedTimer waited;
        waited.start();
        while (live.BuildCount() == builds && waited.elapsed() < 5000) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        QVERIFY(live.BuildCount() > builds);
        QVERIFY2(live.IsBuilding(), "the build ended in one turn: the drawing is too small to test this");
        DrawRect(Child()->GetDrawingView(), { 40, 40 }, { 90, 90 });
        QVERIFY(written.wait(15000));
        QVERIFY(WaitSettled(15000));
        QCOMPARE(written.count(), 1);
        QCOMPARE(QString::fromUtf8(ReadAll(Doc()->GetPreviewPath())), SvgOf(drawing));
    }

    // With no pane shown the preview waits; shown again, it follows.
    void previewWaitsWhileNoPaneIsShown()
    {
        Start();
        if (!Pane()->GetBrowser())
            QSKIP("no web browser component here: panes without one do not follow");
        QSignalSpy written(Doc(), &CDravikDoc::livePreviewWritten);
        Pane()->hide();
        DrawRect(Child()->GetDrawingView(), { 40, 40 }, { 200, 120 });
        QTest::qWait(700);
        QCOMPARE(written.count(), 0);
        QVERIFY(Doc()->LivePreview().IsBehind());
        Pane()->show();
        QVERIFY(written.wait(5000));
        QCOMPARE(QString::fromUtf8(ReadAll(Doc()->GetPreviewPath())), SvgOf(*Doc()->GetSvgDocument()));
    }

    // The animations run only while someone can watch: each condition
    // pauses them (a still in place of the page, the page frozen), and
    // undone, they run again. Scripts stay off throughout.
    void animationsPauseWhileNobodyWatches_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("reason");
        QTest::newRow("Pause pressed") << "button" << int(CPreviewPlayback::Reason::paused);
        QTest::newRow("window inactive") << "inactive" << int(CPreviewPlayback::Reason::inactive);
        QTest::newRow("window minimized") << "minimized" << int(CPreviewPlayback::Reason::minimized);
        QTest::newRow("pane hidden") << "hidden" << int(CPreviewPlayback::Reason::hidden);
        QTest::newRow("another drawing active") << "otherDrawing" << int(CPreviewPlayback::Reason::otherWindow);
    }

    void animationsPauseWhileNobodyWatches()
    {
        QFETCH(QString, condition);
        QFETCH(int, reason);
        Start();
        CSvgViewHtml* pane = Pane();
        CDravikDoc* doc = Doc();
        doc->AddElement(CreateElement(kindRect));
        Doc()->GetSvgDocument()->GetList().Items().front()->SetPoints(20, 20, 200, 120);
        QSignalSpy loads(pane, &CSvgViewHtml::previewLoaded);
        Frame()->RunCommand(ID_VIEW_PREVIEW);
        QWebEngineView* browser = pane->GetBrowser();
        if (browser)
            QVERIFY(loads.count() > 0 || loads.wait(kLoadTimeoutMs));
        QVERIFY(QTest::qWaitFor([&] { return pane->Playback().IsRunning(); }, 3000));
        QTRY_VERIFY(!pane->GetStill());

        QWidget other;
        QMdiSubWindow* first = Frame()->GetMdiArea()->currentSubWindow();
        const auto apply = [&](bool on) {
            if (condition == QLatin1String("button")) {
                pane->GetPlayButton()->click();
            } else if (condition == QLatin1String("inactive")) {
                if (on) {
                    other.show();
                    other.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&other));
                } else {
                    other.hide();
                    Frame()->activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(Frame()));
                }
            } else if (condition == QLatin1String("minimized")) {
                if (on) {
                    Frame()->showMinimized();
                } else {
                    Frame()->showNormal();
                    Frame()->activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(Frame()));
                }
            } else if (condition == QLatin1String("hidden")) {
                pane->setVisible(!on);
            } else if (on) {
                m_editor->App().OnFileNew();
            } else {
                Frame()->GetMdiArea()->setActiveSubWindow(first);
            }
        };

        apply(true);
        QTRY_COMPARE(int(pane->Playback().GetReason()), reason);
        if (condition != QLatin1String("hidden") && condition != QLatin1String("minimized") && browser) {
            QTRY_VERIFY(pane->GetStill());
            QVERIFY(!browser->isVisible());
            QVERIFY(!pane->GetStateText().isEmpty());
            // The still, of the pane's size, does not hold the pane (and
            // the windows around it, tiled) at that size.
            QVERIFY2(pane->minimumSizeHint().width() < 200 && pane->minimumSizeHint().height() < 200,
                     qPrintable(QStringLiteral("%1x%2").arg(pane->minimumSizeHint().width()).arg(pane->minimumSizeHint().height())));
        }
        if (browser)
            QTRY_COMPARE(browser->page()->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);

        apply(false);
        QTRY_COMPARE(int(pane->Playback().GetReason()), int(CPreviewPlayback::Reason::none));
        if (browser) {
            QTRY_VERIFY(browser->isVisible());
            QCOMPARE(browser->page()->lifecycleState(), QWebEnginePage::LifecycleState::Active);
            QVERIFY(!pane->GetStill());
            QVERIFY(!browser->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
        }
        QCOMPARE(pane->GetStateText(), QString());
    }

    // The button says what it will do; Preview plays again; a drawing
    // changed while paused keeps the still and says so, and Play shows it.
    void playPauseButtonAndPreview()
    {
        Start();
        CSvgViewHtml* pane = Pane();
        if (!pane->GetBrowser())
            QSKIP("no web browser component here");
        QToolButton* button = pane->GetPlayButton();
        QCOMPARE(button->text(), QStringLiteral("Pause"));
        QSignalSpy loads(pane, &CSvgViewHtml::previewLoaded);
        DrawRect(Child()->GetDrawingView(), { 40, 40 }, { 200, 120 });
        QVERIFY(loads.wait(kLoadTimeoutMs));
        QTRY_VERIFY(pane->Playback().IsRunning() && !pane->GetStill());

        button->click();
        QCOMPARE(button->text(), QStringLiteral("Play"));
        QCOMPARE(pane->GetStateText(), QStringLiteral("Paused"));
        QTRY_VERIFY(pane->GetStill());

        loads.clear();
        DrawRect(Child()->GetDrawingView(), { 240, 40 }, { 300, 120 });
        QVERIFY(loads.wait(kLoadTimeoutMs));
        QTRY_VERIFY(pane->GetStateText().contains(QStringLiteral("changed")));
        QVERIFY(pane->GetStill());
        QVERIFY(!pane->Playback().IsRunning());

        Frame()->RunCommand(ID_VIEW_PREVIEW);
        QTRY_VERIFY(pane->Playback().IsRunning() && !pane->GetStill());
        QCOMPARE(button->text(), QStringLiteral("Pause"));
        QCOMPARE(pane->GetStateText(), QString());
    }
};

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    return RunTests<PreviewTest>(argc, argv);
}

#include "PreviewTest.moc"
