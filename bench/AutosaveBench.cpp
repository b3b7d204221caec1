#include "bench/AutosaveBench.h"

#include "bench/TargetReport.h"
#include "bench/ViewScene.h"

#include "app/DravikDoc.h"
#include "app/RecoveryAutosave.h"
#include "app/RecoverySession.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kMedianPauseCounter = "pause_ms_median";
constexpr const char* kWorstPauseCounter = "pause_ms_worst";
constexpr const char* kFileBytesCounter = "file_bytes";

struct AutosaveFixture {
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<CRecoverySession> session;
    std::unique_ptr<CDravikDoc> doc;
    CDocumentAutosave* autosave { nullptr };
    std::size_t count { 0 };
};

AutosaveFixture& TheFixture()
{
    static AutosaveFixture fixture;
    return fixture;
}

AutosaveFixture& Fixture(std::size_t count)
{
    AutosaveFixture& f = TheFixture();
    if (f.doc && f.count == count)
        return f;
    f.doc.reset();
    f.session.reset();
    f.folder = std::make_unique<QTemporaryDir>();
    f.session = std::make_unique<CRecoverySession>(f.folder->path());
    f.doc = std::make_unique<CDravikDoc>();
    CSvgDocument& drawing = *f.doc->GetSvgDocument();
    std::unique_ptr<CSvgDocument> scene = view_scene::Build(count);
    for (std::unique_ptr<CSvgElement>& element : scene->RemoveAll())
        drawing.Add(std::move(element));
    f.doc->Edit().MarkSaved();
    // Written as soon as the change is over: the quiet time is no part of
    // what is measured.
    CDocumentAutosave::SetTimes(CAutosaveTimes { std::chrono::milliseconds(0), std::chrono::milliseconds(30000),
                                                 CAutosaveTimes {}.piece });
    f.autosave = new CDocumentAutosave(*f.doc, *f.session, f.session->NewFileName());
    f.count = count;
    return f;
}

// One change (a rectangle added, recorded for Undo), then the event loop
// until its file is written; the longest gap between two turns of the loop
// is the longest pause the user could feel.
void BenchAutosave(benchmark::State& state, std::size_t count)
{
    AutosaveFixture& f = Fixture(count);
    std::vector<double> pauses;
    std::size_t turn = 0;
    for (auto _ : state) {
        const int x = 3000 + int(turn++ % 500);
        f.doc->AddElement([x] {
            auto element = CreateElement(kindRect);
            element->SetPoints(x, 3000, x + 20, 3020);
            return element;
        }());
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed(), longest = 0;
        // A timer of 1 ms, as the events of a window: a zero one would run
        // only when nothing else waits.
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        tick.start();
        while (!f.autosave->IsUpToDate())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        tick.stop();
        f.session->WaitForWork();
        pauses.push_back(double(longest) / 1e6);
    }
    std::sort(pauses.begin(), pauses.end());
    state.counters[kMedianPauseCounter] = pauses[pauses.size() / 2];
    state.counters[kWorstPauseCounter] = pauses.back();
    state.counters["pause_ms_best"] = pauses.front();
    state.counters["piece_ms_longest"] = double(f.autosave->LongestPiece().count()) / 1e6;
    const QStringList files = QDir(f.folder->path()).entryList({ QStringLiteral("*.dkr") }, QDir::Files);
    state.counters[kFileBytesCounter] = files.isEmpty() ? 0.0 : double(QFileInfo(QDir(f.folder->path()), files[0]).size());
}

} // namespace

void ReleaseAutosaveBenchmarks()
{
    AutosaveFixture& f = TheFixture();
    f.doc.reset();
    f.session.reset();
    f.folder.reset();
    CDocumentAutosave::SetTimes(CAutosaveTimes {});
}

void RegisterAutosaveBenchmarks(TargetReporter& reporter, bool smoke)
{
    const std::size_t count = smoke ? 5'000 : 100'000;
    const int runs = smoke ? 3 : 15;
    const std::string base = "Autosave/ChangeToFile/" + std::to_string(count);
    benchmark::RegisterBenchmark(base.c_str(), &BenchAutosave, count)->Unit(benchmark::kMillisecond)->Iterations(runs);
    const std::string name = base + "/iterations:" + std::to_string(runs);
    // Judged on the median of the runs' longest pauses: the machine is
    // shared, and another process can take the processor at any moment.
    reporter.ExpectAtMost(name, kMedianPauseCounter, kMaxAutosavePauseMs);
}
