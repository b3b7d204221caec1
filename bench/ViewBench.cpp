#include "bench/ViewBench.h"

#include "bench/TargetReport.h"
#include "bench/ViewScene.h"

#include "app/CommandIds.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "editing/SvgSelectionList.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

// A document window of about the size the editor's opens with: the view
// scene's cluster at the top left, thousands of elements below it.
constexpr int kViewWidth = 540;
constexpr int kViewHeight = 650;

struct ViewFixture {
    std::unique_ptr<CDravikDoc> doc;
    std::unique_ptr<QWidget> window;
    CDravikViewDrawing* view { nullptr };
    std::size_t count { 0 };
};

ViewFixture& TheFixture()
{
    static ViewFixture fixture;
    return fixture;
}

ViewFixture& Fixture(std::size_t count)
{
    ViewFixture& fixture = TheFixture();
    if (fixture.view && fixture.count == count)
        return fixture;
    fixture.window.reset();
    fixture.doc = std::make_unique<CDravikDoc>();
    CSvgDocument& drawing = *fixture.doc->GetSvgDocument();
    std::unique_ptr<CSvgDocument> scene = view_scene::Build(count);
    for (std::unique_ptr<CSvgElement>& element : scene->RemoveAll())
        drawing.Add(std::move(element));
    fixture.doc->Edit().MarkSaved();
    fixture.window = std::make_unique<QWidget>();
    fixture.view = new CDravikViewDrawing(fixture.doc.get(), fixture.window.get());
    fixture.view->setGeometry(0, 0, kViewWidth, kViewHeight);
    fixture.window->resize(kViewWidth, kViewHeight);
    fixture.window->show();
    QCoreApplication::processEvents();
    fixture.view->RenderPicture();
    fixture.view->viewport()->repaint();
    fixture.count = count;
    return fixture;
}

void Mouse(CDravikViewDrawing* view, QEvent::Type type, CPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget* viewport = view->viewport();
    const QPointF at(p.x, p.y);
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void Press(CDravikViewDrawing* view, CPoint p) { Mouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
void MoveHeld(CDravikViewDrawing* view, CPoint p) { Mouse(view, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
void Release(CDravikViewDrawing* view, CPoint p) { Mouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

void Key(CDravikViewDrawing* view, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

// What the screen gets after an input event: the view paints what became
// invalid of its picture and the overlay, as a paint event does.
void Repaint(CDravikViewDrawing* view)
{
    view->viewport()->repaint();
}

void Settle(CDravikViewDrawing* view)
{
    QCoreApplication::processEvents();
    Repaint(view);
}

void BenchClickSelect(benchmark::State& state, std::size_t count)
{
    ViewFixture& f = Fixture(count);
    const CPoint cells[2] = { view_scene::CellCentre(0), view_scene::CellCentre(view_scene::kClusterCells / 3) };
    std::size_t turn = 0;
    for (auto _ : state) {
        const CPoint p = cells[turn++ % 2];
        Press(f.view, p);
        Release(f.view, p);
        Repaint(f.view);
    }
    if (f.doc->GetSelection()->GetCount() != 1)
        state.SkipWithError("the click selected nothing");
    // After the timing: the next benchmark starts from the scene as built.
    while (f.doc->Edit().CanUndo())
        f.doc->Edit().UndoLast();
    Settle(f.view);
}

void BenchRubberBand(benchmark::State& state, std::size_t count)
{
    ViewFixture& f = Fixture(count);
    const CRect far = view_scene::Cell(view_scene::kColumns * 5 + 5);
    for (auto _ : state) {
        state.PauseTiming();
        Press(f.view, { 4, 4 });
        MoveHeld(f.view, { 60, 60 });
        MoveHeld(f.view, { far.right + 1, far.bottom + 1 });
        Settle(f.view);
        state.ResumeTiming();
        Release(f.view, { far.right + 1, far.bottom + 1 });
        Repaint(f.view);
    }
    state.counters["selected"] = f.doc->GetSelection()->GetCount();
    if (f.doc->GetSelection()->GetCount() != 36)
        state.SkipWithError("the band did not select the cells");
}

void BenchDragRelease(benchmark::State& state, std::size_t count)
{
    ViewFixture& f = Fixture(count);
    const CPoint cell = view_scene::CellCentre(view_scene::kColumns * 5 + 20);
    for (auto _ : state) {
        state.PauseTiming();
        Press(f.view, cell);
        MoveHeld(f.view, { cell.x + 8, cell.y + 6 });
        MoveHeld(f.view, { cell.x + 20, cell.y + 16 });
        Settle(f.view);
        state.ResumeTiming();
        Release(f.view, { cell.x + 20, cell.y + 16 });
        Repaint(f.view);
        state.PauseTiming();
        f.view->ExecuteCommand(ID_EDIT_UNDO); // back for the next round
        Settle(f.view);
        state.ResumeTiming();
    }
}

void BenchNudge(benchmark::State& state, std::size_t count)
{
    ViewFixture& f = Fixture(count);
    const CPoint cell = view_scene::CellCentre(view_scene::kColumns * 5 + 20);
    Press(f.view, cell);
    Release(f.view, cell);
    Settle(f.view);
    std::size_t turn = 0;
    for (auto _ : state) {
        // Back and forth, so that every round moves the same cell alike.
        Key(f.view, turn++ % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
        Repaint(f.view);
    }
    // After the timing: the next benchmark starts from the scene as built.
    while (f.doc->Edit().CanUndo())
        f.doc->Edit().UndoLast();
    Settle(f.view);
}

void BenchUndo(benchmark::State& state, std::size_t count)
{
    ViewFixture& f = Fixture(count);
    const CPoint cell = view_scene::CellCentre(view_scene::kColumns * 5 + 20);
    for (auto _ : state) {
        // Undo empties the selection: each round selects the cell again and
        // moves it, then takes the move back.
        state.PauseTiming();
        Press(f.view, cell);
        Release(f.view, cell);
        Key(f.view, Qt::Key_Right);
        Settle(f.view);
        state.ResumeTiming();
        f.view->ExecuteCommand(ID_EDIT_UNDO);
        Repaint(f.view);
    }
    if (f.doc->GetSelection()->GetCount() != 0 || f.doc->GetSvgDocument()->GetCount() != static_cast<int>(count))
        state.SkipWithError("the undo did not take the move back");
    // After the timing: the next benchmark starts from the scene as built.
    while (f.doc->Edit().CanUndo())
        f.doc->Edit().UndoLast();
    Settle(f.view);
}

void BenchWheelNotch(benchmark::State& state, std::size_t count)
{
    ViewFixture& f = Fixture(count);
    QWidget* viewport = f.view->viewport();
    const QPointF at(200, 300);
    std::size_t turn = 0;
    for (auto _ : state) {
        // One notch down, the next one up again.
        const int delta = turn++ % 2 == 0 ? -120 : 120;
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        Repaint(f.view);
    }
}

// The view at 100% scrolled to the top left, or at Zoom to Fit.
void SetZoom(ViewFixture& f, bool fit)
{
    f.view->ExecuteCommand(fit ? ID_VIEW_ZOOM_FIT : ID_VIEW_ZOOM_ACTUAL);
    if (!fit) {
        f.view->horizontalScrollBar()->setValue(0);
        f.view->verticalScrollBar()->setValue(0);
    }
    // The picture whole, so that what follows measures only itself.
    Settle(f.view);
    f.view->RenderPicture();
    Repaint(f.view);
}

// The viewport position that shows drawing point p.
CPoint OnScreen(const ViewFixture& f, CPoint p)
{
    const QRect r = f.view->GetTransform().ToViewport(CRect(p.x, p.y, p.x + 1, p.y + 1));
    return { r.center().x(), r.center().y() };
}

// Repaints of all of the picture, not only the part a paint does at once,
// after invalidate.
void RepaintAll(benchmark::State& state, std::size_t count, bool fit, void (CDravikViewDrawing::*invalidate)())
{
    ViewFixture& f = Fixture(count);
    SetZoom(f, fit);
    for (auto _ : state) {
        (f.view->*invalidate)();
        f.view->RenderPicture();
        Repaint(f.view);
    }
    SetZoom(f, false);
}

// A whole repaint of the view, as an expose or a jump asks for: at 100%
// from the elements, far out from the overview.
void BenchRepaint(benchmark::State& state, std::size_t count, bool fit)
{
    RepaintAll(state, count, fit, &CDravikViewDrawing::InvalidatePicture);
}

// Everything painted again from the elements, the overview too, as after a
// change of the whole drawing (its background, say). Reported, no goal: a
// paint spreads it over several paints.
void BenchRedrawDrawing(benchmark::State& state, std::size_t count, bool fit)
{
    RepaintAll(state, count, fit, &CDravikViewDrawing::InvalidateDrawing);
}

void BenchDragStep(benchmark::State& state, std::size_t count, bool fit)
{
    ViewFixture& f = Fixture(count);
    SetZoom(f, fit);
    // At 100% a cell of the cluster; at Zoom to Fit whatever lies at the
    // viewport's centre (every point of the scene there hits an element).
    const CPoint from = fit ? CPoint { kViewWidth / 2, kViewHeight / 2 }
                            : OnScreen(f, view_scene::CellCentre(view_scene::kColumns * 5 + 20));
    Press(f.view, from);
    if (!f.view->IsTracking())
        state.SkipWithError("the press started no drag");
    Settle(f.view);
    std::size_t turn = 0;
    for (auto _ : state) {
        const int step = turn++ % 2 == 0 ? 9 : 17;
        MoveHeld(f.view, { from.x + step, from.y + step });
        Repaint(f.view);
    }
    f.view->CancelDrag();
    while (f.doc->Edit().CanUndo())
        f.doc->Edit().UndoLast();
    SetZoom(f, false);
}

void BenchRubberBandStep(benchmark::State& state, std::size_t count, bool fit)
{
    ViewFixture& f = Fixture(count);
    SetZoom(f, fit);
    // From the clear corner of the cluster area across the drawing.
    const CPoint from = OnScreen(f, { 1, 1 });
    Press(f.view, from);
    if (!f.view->IsCreating())
        state.SkipWithError("the press started no rubber band");
    Settle(f.view);
    std::size_t turn = 0;
    for (auto _ : state) {
        const int step = turn++ % 2 == 0 ? 200 : 260;
        MoveHeld(f.view, { from.x + step, from.y + step });
        Repaint(f.view);
    }
    f.view->CancelDrag();
    SetZoom(f, false);
}

// Input to the first frame: the old picture scaled, sharpened for the
// paint's budget (the rest follows in later paints; View/Repaint is the
// time until it is all sharp).
void BenchZoomStep(benchmark::State& state, std::size_t count, bool fit)
{
    ViewFixture& f = Fixture(count);
    SetZoom(f, fit);
    QWidget* viewport = f.view->viewport();
    const QPointF at(200, 300);
    std::size_t turn = 0;
    for (auto _ : state) {
        // Ctrl and one notch up (closer), the next one down again.
        const int delta = turn++ % 2 == 0 ? 120 : -120;
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        Repaint(f.view);
    }
    SetZoom(f, false);
}

} // namespace

void ReleaseViewBenchmarks()
{
    ViewFixture& fixture = TheFixture();
    fixture.window.reset();
    fixture.view = nullptr;
    fixture.doc.reset();
}

void RegisterViewBenchmarks(TargetReporter& reporter, bool smoke)
{
    const std::size_t count = smoke ? 5'000 : 100'000;
    const std::string suffix = std::to_string(count);
    using Function = void (*)(benchmark::State&, std::size_t);
    const std::pair<const char*, Function> actions[] = {
        { "View/ClickSelect", &BenchClickSelect },   { "View/RubberBandRelease", &BenchRubberBand },
        { "View/DragRelease", &BenchDragRelease },   { "View/ArrowNudge", &BenchNudge },
        { "View/Undo", &BenchUndo },                 { "View/WheelNotch", &BenchWheelNotch },
    };
    for (const auto& [name, function] : actions) {
        const std::string full = std::string(name) + '/' + suffix;
        benchmark::RegisterBenchmark(full.c_str(), function, count)->Unit(benchmark::kMillisecond);
        reporter.ExpectAtMost(full, "", kMaxViewActionSeconds);
    }
    // The steps of a gesture and a whole repaint, at 100% and at Zoom to Fit.
    using ZoomedFunction = void (*)(benchmark::State&, std::size_t, bool);
    const std::tuple<const char*, ZoomedFunction, double> steps[] = {
        { "View/Repaint", &BenchRepaint, kMaxFrameSeconds },
        { "View/DragStep", &BenchDragStep, kMaxFrameSeconds },
        { "View/RubberBandStep", &BenchRubberBandStep, kMaxFrameSeconds },
        { "View/ZoomStep", &BenchZoomStep, kMaxZoomStepSeconds },
    };
    for (const auto& [name, function, limit] : steps) {
        for (const bool fit : { false, true }) {
            const std::string full = std::string(name) + (fit ? "AtFit/" : "/") + suffix;
            benchmark::RegisterBenchmark(full.c_str(), function, count, fit)->Unit(benchmark::kMillisecond);
            reporter.ExpectAtMost(full, "", limit);
        }
    }
    for (const bool fit : { false, true }) {
        const std::string full = std::string("View/RedrawDrawing") + (fit ? "AtFit/" : "/") + suffix;
        benchmark::RegisterBenchmark(full.c_str(), &BenchRedrawDrawing, count, fit)->Unit(benchmark::kMillisecond);
    }
}
