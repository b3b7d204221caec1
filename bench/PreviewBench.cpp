// The live preview against the canvas, in the real editor's classes: a
// drawing of 100,000 elements of every kind in a document window (drawing
// view and preview pane, offscreen); each iteration changes the drawing and
// runs the event loop until the preview has followed (built, written and,
// where the browser component can run, loaded by the pane). Meanwhile a
// timer that wants to run every millisecond measures how long the event
// loop was held at a time: input and repaints of the canvas wait that long
// at worst. The goal is a frame (1/60 s): the longest step the GUI thread
// spends on the preview's text, and the longest hold of the event loop
// (the median over the iterations, beside the same measured idle).
//
// For comparison, the same text built in one piece (what Save SVG does),
// which would hold the event loop for all of its time.
//
//     dravik_preview_bench                    # the full run
//     dravik_preview_bench --smoke            # 1,000 elements, briefly
//     dravik_preview_bench --enforce_targets  # exit 1 when a goal is missed

#include "bench/DrawingBuilder.h"

#include "app/Application.h"
#include "app/ChildFrame.h"
#include "app/DravikDoc.h"
#include "app/DrawingView.h"
#include "app/FileNames.h"
#include "app/LivePreview.h"
#include "app/MenuBuilder.h"
#include "app/PreviewPlayback.h"
#include "app/PreviewView.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "platform/qt/QtDC.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A frame at 60 Hz, in milliseconds.
constexpr double kFrameMs = 1000.0 / 60.0;
// The longest one iteration may wait for the preview to follow.
constexpr int kGiveUpMs = 120000;
// The canvas's own repaint after the change, which is not the preview's.
constexpr int kCanvasRepaintMs = 150;

struct Editor {
    QTemporaryDir dir;
    std::unique_ptr<CDravikDoc> doc;
    std::unique_ptr<CCommandActions> actions;
    std::unique_ptr<CChildFrame> frame;
};

// The document windows, by the number of elements; they go before the
// application does.
std::map<std::size_t, std::unique_ptr<Editor>> g_editors;

// A document window on a drawing of count elements.
Editor& EditorOf(std::size_t count)
{
    auto& slot = g_editors[count];
    if (!slot) {
        slot = std::make_unique<Editor>();
        const QString path = slot->dir.filePath(QStringLiteral("bench.dkd"));
        BuildDrawing(count, EveryKindKind)->SaveFile(FileNameToBytes(path));
        slot->doc = std::make_unique<CDravikDoc>();
        QString error;
        if (!slot->doc->OpenFile(path, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        slot->actions = std::make_unique<CCommandActions>();
        slot->frame = std::make_unique<CChildFrame>(slot->doc.get(), slot->actions->Map());
        slot->frame->resize(1000, 800);
        slot->frame->show();
        // The window in use: the preview's animations run, as while editing.
        slot->frame->activateWindow();
        QApplication::setActiveWindow(slot->frame.get());
    }
    return *slot;
}

// The longest the event loop was held while it ran until done() said so,
// from skipMs on (the canvas repaints itself after the change first; the
// preview starts 300 ms later).
class StallMeter {
public:
    double RunUntil(const std::function<bool()>& done, int skipMs = 0)
    {
        QEventLoop loop;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        double longest = 0;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (now > qint64(skipMs) * 1000000)
                longest = std::max(longest, double(now - last) / 1e6);
            last = now;
            if (done() || now > qint64(kGiveUpMs) * 1000000)
                loop.quit();
        });
        tick.start();
        loop.exec();
        return longest;
    }
};

// One change of the drawing: an element moved by a unit and back, told to
// the windows as the drawing view tells its own edits (it has repainted
// the element's area itself; the preview's text changes, so it is written
// and loaded again).
void ChangeDrawing(Editor& editor, int step)
{
    CDravikDoc& doc = *editor.doc;
    CSvgElement* element = doc.GetSvgDocument()->GetList().Items().front().get();
    const int d = step % 2 == 0 ? 1 : -1;
    element->SetPoints(element->GetLeft() + d, element->GetTop(), element->GetRight() + d, element->GetBottom());
    doc.UpdateAllViews(editor.frame->GetDrawingView(), CDravikDoc::hintRedraw);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration: a change, and the event loop run until the preview has
// followed; then as long again with nothing to do, for the machine's own
// holds (a shared machine takes the thread away now and then). The goal
// is on the median of the iterations' longest holds.
void BenchLivePreview(benchmark::State& state, std::size_t count)
{
    Editor& editor = EditorOf(count);
    CDravikDoc& doc = *editor.doc;
    CSvgViewHtml* pane = editor.frame->GetPreviewView();
    const bool loads = pane->GetBrowser() != nullptr;
    int loaded = 0;
    const QMetaObject::Connection counting =
        QObject::connect(pane, &CSvgViewHtml::previewLoaded, [&loaded](bool) { ++loaded; });
    // The pane's first load, of the drawing as opened, is not measured.
    StallMeter().RunUntil([&] { return !doc.LivePreview().IsBusy() && !doc.LivePreview().IsBehind() && (!loads || loaded > 0); });

    std::vector<double> stalls, idleStalls;
    double followMs = 0;
    int step = 0;
    for (auto _ : state) {
        const int before = loaded;
        QElapsedTimer clock;
        clock.start();
        ChangeDrawing(editor, step++);
        stalls.push_back(StallMeter().RunUntil([&] {
            return !doc.LivePreview().IsBusy() && !doc.LivePreview().IsBehind() && (!loads || loaded > before);
        }, kCanvasRepaintMs));
        const qint64 followed = clock.nsecsElapsed();
        followMs += double(followed) / 1e6;
        state.PauseTiming();
        clock.restart();
        idleStalls.push_back(StallMeter().RunUntil([&] { return clock.nsecsElapsed() >= followed; }));
        state.ResumeTiming();
    }
    QObject::disconnect(counting);
    state.counters["longest_step_ms"] = double(doc.LivePreview().LongestStep().count()) / 1e6;
    state.counters["stall_median_ms"] = Median(stalls);
    state.counters["stall_best_ms"] = *std::min_element(stalls.begin(), stalls.end());
    state.counters["stall_worst_ms"] = *std::max_element(stalls.begin(), stalls.end());
    state.counters["idle_stall_median_ms"] = Median(idleStalls);
    state.counters["follow_ms"] = followMs / double(state.iterations());
    state.counters["pane_loads"] = loads ? 1 : 0;
}

// Processor time of this process and every process it started (the
// browser component's), in seconds.
double ProcessTreeSeconds()
{
    std::map<int, int> parentOf;
    std::map<int, double> seconds;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The fields after the command name, which may hold spaces.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        parentOf[pid] = fields[1].toInt();
        seconds[pid] = (fields[11].toDouble() + fields[12].toDouble()) / tick;
    }
    const int self = int(getpid());
    double total = 0;
    for (const auto& [pid, used] : seconds) {
        int p = pid;
        for (int depth = 0; depth < 8 && p > 1 && p != self; ++depth)
            p = parentOf.count(p) ? parentOf[p] : 0;
        if (p == self)
            total += used;
    }
    return total;
}

// The share of a core the program and its browser use over a few seconds.
double CoreShareOver(int ms)
{
    const double before = ProcessTreeSeconds();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(ms);
    return (ProcessTreeSeconds() - before) / (double(clock.elapsed()) / 1000.0);
}

// The preview's animations playing, then paused with the pane's button:
// the program's processor use in each state.
void BenchAnimationCost(benchmark::State& state, std::size_t count)
{
    Editor& editor = EditorOf(count);
    CSvgViewHtml* pane = editor.frame->GetPreviewView();
    if (!pane->GetBrowser()) {
        state.SkipWithError("no web browser component here");
        return;
    }
    constexpr int kMeasureMs = 4000, kSettleMs = 1500;
    double playing = 0, paused = 0;
    for (auto _ : state) {
        if (!pane->Playback().IsPlayWanted())
            pane->GetPlayButton()->click();
        QTest::qWait(kSettleMs);
        playing = std::max(playing, CoreShareOver(kMeasureMs) * 100);
        pane->GetPlayButton()->click();
        QTest::qWait(kSettleMs);
        paused = std::max(paused, CoreShareOver(kMeasureMs) * 100);
    }
    pane->GetPlayButton()->click();
    state.counters["cpu_playing_pct"] = playing;
    state.counters["cpu_paused_pct"] = paused;
}

void BenchWholeSvg(benchmark::State& state, std::size_t count)
{
    CSvgDocument& drawing = *EditorOf(count).doc->GetSvgDocument();
    for (auto _ : state) {
        std::string svg = drawing.GetSvg();
        benchmark::DoNotOptimize(svg.data());
    }
}

// Prints, after the usual table, how the live preview fares against its
// goals: the longest step and the longest hold of the event loop, each at
// most a frame.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                m_anyError = true;
                continue;
            }
            const std::string name = run.run_name.str();
            std::map<std::string, double>* into = name.rfind(kLiveName, 0) == 0 ? &m_measured
                : name.rfind(kCpuName, 0) == 0                             ? &m_cpu
                                                                           : nullptr;
            if (!into)
                continue;
            for (const auto& [counter, value] : run.counters)
                (*into)[counter] = std::max((*into)[counter], value.value);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGoal: the canvas keeps answering while the preview follows, the GUI thread held at most a "
                    "frame (%.1f ms) at a time (the median of the iterations' longest holds; idle, the machine's "
                    "own: %.1f ms).\n\n",
                    kFrameMs, m_measured.count("idle_stall_median_ms") ? m_measured["idle_stall_median_ms"] : 0.0);
        for (const char* counter : kGoalCounters) {
            const auto it = m_measured.find(counter);
            if (it == m_measured.end()) {
                std::printf("  %-18s not measured  MISS\n", counter);
                m_anyMiss = true;
                continue;
            }
            const bool ok = it->second <= kFrameMs;
            m_anyMiss = m_anyMiss || !ok;
            std::printf("  %-18s %8.2f ms (at most %.1f)  %s\n", counter, it->second, kFrameMs, ok ? "ok" : "MISS");
        }
        if (m_cpu.count("cpu_paused_pct")) {
            std::printf("\nGoal: paused, the animations cost at most %.0f%% of a core (playing: %.0f%%).\n\n",
                        kMaxPausedPercent, m_cpu["cpu_playing_pct"]);
            const double paused = m_cpu["cpu_paused_pct"];
            const bool ok = paused <= kMaxPausedPercent;
            m_anyMiss = m_anyMiss || !ok;
            std::printf("  %-18s %8.1f %%  %s\n", "cpu_paused_pct", paused, ok ? "ok" : "MISS");
        }
        std::fflush(stdout);
    }
    bool AnyError() const { return m_anyError; }
    bool AnyMiss() const { return m_anyMiss; }

    static constexpr const char* kLiveName = "LivePreviewFollowsAnEdit";
    static constexpr const char* kCpuName = "PreviewAnimationsPlayingAndPaused";
    // What the program may use of a core while the animations are paused.
    static constexpr double kMaxPausedPercent = 5;
    static constexpr const char* kGoalCounters[] = { "longest_step_ms", "stall_median_ms" };

private:
    std::map<std::string, double> m_measured;
    std::map<std::string, double> m_cpu;
    bool m_anyError { false };
    bool m_anyMiss { false };
};

void RegisterAll(bool smoke)
{
    const std::size_t count = smoke ? 1'000 : 100'000;
    const std::string suffix = "/" + std::to_string(count);
    benchmark::RegisterBenchmark((std::string(GoalReporter::kLiveName) + suffix).c_str(), BenchLivePreview, count)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(smoke ? 2 : 5)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("SvgInOnePiece" + suffix).c_str(), BenchWholeSvg, count)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string(GoalReporter::kCpuName) + suffix).c_str(), BenchAnimationCost, count)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    bool smoke = false, enforce = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (i > 0 && std::strcmp(argv[i], "--enforce_targets") == 0)
            enforce = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        std::fprintf(stderr, "own options: --smoke (1,000 elements, briefly), --enforce_targets (exit 1 on a miss)\n");
        return 2;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The preview files go to a folder of the run's own.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    PrepareEditorEnvironment();
    int appArgc = 1;
    QApplication app(appArgc, argv);
    InstallQtMeasuringDC();

    GoalReporter reporter;
    RegisterAll(smoke);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_editors.clear();
    if (reporter.AnyError())
        return 1;
    return enforce && reporter.AnyMiss() ? 1 : 0;
}
