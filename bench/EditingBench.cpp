#include "bench/EditingBench.h"

#include "bench/DrawingBuilder.h"
#include "bench/TargetReport.h"

#include "editing/EditDocument.h"
#include "editing/SvgSelectionList.h"
#include "editing/UndoCommands.h"
#include "editing/UndoManager.h"
#include "model/SvgDocument.h"
#include "model/SvgElement.h"
#include "shapes/SvgConnector.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The scene: a cluster of small rectangles on a grid at the drawing's top
// left, each with a connector to a rectangle far away (so that a rubber band
// around the cluster takes the rectangles and no connector), and the rest of
// the drawing rectangles and ellipses away from the cluster. The cluster and
// its connectors lie at the bottom of the drawing, so a click on the cluster
// tests every element above it first.
constexpr int kClusterColumns = 40;
constexpr int kClusterPitch = 20;
constexpr int kClusterSize = 10;
constexpr int kClusterLeft = 10;
constexpr int kClusterTop = 10;
// Everything else starts here, beyond the cluster and any move of it.
constexpr int kFarAway = 1200;

struct Scene {
    std::unique_ptr<CEditDocument> document;
    std::size_t cluster { 0 };
    CRect clusterArea;
    CPoint clicks[2];
};

CRect ClusterCell(std::size_t i)
{
    const int column = static_cast<int>(i % kClusterColumns), row = static_cast<int>(i / kClusterColumns);
    const int left = kClusterLeft + column * kClusterPitch, top = kClusterTop + row * kClusterPitch;
    return CRect(left, top, left + kClusterSize, top + kClusterSize);
}

// total elements, of which cluster rectangles and as many connectors.
std::unique_ptr<Scene> BuildScene(std::size_t total, std::size_t cluster)
{
    auto scene = std::make_unique<Scene>();
    scene->document = std::make_unique<CEditDocument>();
    scene->cluster = cluster;
    CSvgDocument& drawing = *scene->document->GetSvgDocument();
    drawing.Reserve(static_cast<int>(total));

    std::vector<CSvgElement*> near;
    for (std::size_t i = 0; i < cluster; ++i) {
        const CRect r = ClusterCell(i);
        std::unique_ptr<CSvgElement> rect = CreateElement(kindRect);
        rect->SetPoints(r.left, r.top, r.right, r.bottom);
        near.push_back(rect.get());
        drawing.Add(std::move(rect));
    }
    // The connectors' far ends, then the connectors, then the rest.
    const std::size_t rest = total - 3 * cluster;
    std::unique_ptr<CSvgDocument> others = BuildDrawing(rest, &RectEllipseKind);
    std::vector<CSvgElement*> far;
    for (std::size_t i = 0; i < cluster; ++i) {
        std::unique_ptr<CSvgElement> rect = CreateElement(kindRect);
        const int x = kFarAway + static_cast<int>(i % 100) * 25, y = kFarAway + static_cast<int>(i / 100) * 25;
        rect->SetPoints(x, y, x + 10, y + 10);
        far.push_back(rect.get());
        drawing.Add(std::move(rect));
    }
    for (std::size_t i = 0; i < cluster; ++i) {
        std::unique_ptr<CSvgElement> element = CreateElement(kindConnector);
        auto* connector = DynamicDowncast<CSvgConnector>(element.get());
        connector->SetStart(near[i], 5);
        connector->SetEnd(far[i], 4);
        drawing.Add(std::move(element));
    }
    // The synthetic rest, its corners shifted beyond the cluster.
    for (std::size_t i = 0; i < rest; ++i) {
        std::unique_ptr<CSvgElement> element = CreateElement(i % 2 == 0 ? kindRect : kindEllipse);
        const CSvgElement* model = others->GetList().GetAt(static_cast<int>(i));
        element->SetPoints(model->GetLeft() + kFarAway, model->GetTop() + kFarAway, model->GetRight() + kFarAway,
                           model->GetBottom() + kFarAway);
        drawing.Add(std::move(element));
    }
    const CRect first = ClusterCell(0), last = ClusterCell(cluster - 1);
    scene->clusterArea = CRect(first.left - 2, first.top - 2, ClusterCell(kClusterColumns - 1).right + 2,
                               last.bottom + 2);
    const CRect middle = ClusterCell(cluster / 2);
    scene->clicks[0] = CPoint { (first.left + first.right) / 2, (first.top + first.bottom) / 2 };
    scene->clicks[1] = CPoint { (middle.left + middle.right) / 2, (middle.top + middle.bottom) / 2 };
    return scene;
}

Scene& CachedScene(std::size_t total)
{
    static std::unique_ptr<Scene> scene;
    static std::size_t builtFor = 0;
    if (!scene || builtFor != total) {
        scene = BuildScene(total, 1'000);
        builtFor = total;
    }
    return *scene;
}

void SelectCluster(Scene& scene)
{
    const CRect& a = scene.clusterArea;
    scene.document->SelectInRect(a.left, a.top, a.right, a.bottom);
}

void BenchSelectAt(benchmark::State& state, std::size_t total)
{
    Scene& scene = CachedScene(total);
    scene.document->ClearSelection();
    std::size_t turn = 0;
    for (auto _ : state) {
        // Alternating between two elements: each click selects anew.
        const CPoint p = scene.clicks[turn++ % 2];
        if (!scene.document->SelectAt(p.x, p.y) || scene.document->GetSelectedCount() != 1) {
            state.SkipWithError("the click selected nothing");
            return;
        }
    }
}

void BenchSelectInRect(benchmark::State& state, std::size_t total)
{
    Scene& scene = CachedScene(total);
    for (auto _ : state)
        SelectCluster(scene);
    state.counters["selected"] = static_cast<double>(scene.document->GetSelectedCount());
    if (static_cast<std::size_t>(scene.document->GetSelectedCount()) != scene.cluster)
        state.SkipWithError("the rubber band did not take the cluster");
}

void BenchMove(benchmark::State& state, std::size_t total)
{
    Scene& scene = CachedScene(total);
    SelectCluster(scene);
    int step = 1;
    for (auto _ : state) {
        scene.document->MoveSelection(step, step);
        step = -step; // back and forth, staying clear of everything else
    }
    state.counters["moved"] = static_cast<double>(scene.document->GetSelectedCount());
    // The undo steps the moves left are not the next benchmark's business
    // (this runs after the timing).
    while (scene.document->CanUndo())
        scene.document->UndoLast();
}

void BenchUndoMove(benchmark::State& state, std::size_t total)
{
    Scene& scene = CachedScene(total);
    for (auto _ : state) {
        state.PauseTiming();
        SelectCluster(scene);
        scene.document->MoveSelection(3, 3);
        state.ResumeTiming();
        scene.document->UndoLast();
    }
    SelectCluster(scene);
    if (static_cast<std::size_t>(scene.document->GetSelectedCount()) != scene.cluster)
        state.SkipWithError("the undo did not put the cluster back");
}

void BenchRectangleSnapshot(benchmark::State& state)
{
    std::unique_ptr<CSvgElement> rect = CreateElement(kindRect);
    rect->SetPoints(10, 20, 110, 70);
    rect->SetHyperlink("http://example.com/");
    std::size_t bytes = 0;
    for (auto _ : state) {
        CSnapshotCommand snapshot(rect.get());
        bytes = snapshot.GetStateSize();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters[kSnapshotBytesCounter] = static_cast<double>(bytes);
}

} // namespace

void RegisterEditingBenchmarks(TargetReporter& reporter, bool smoke)
{
    const std::size_t total = smoke ? 5'000 : 100'000;
    const std::string suffix = std::to_string(total);
    using Function = void (*)(benchmark::State&, std::size_t);
    const std::pair<const char*, Function> operations[] = {
        { "Edit/SelectAt", &BenchSelectAt },
        { "Edit/SelectInRect1000", &BenchSelectInRect },
        { "Edit/Move1000With1000Connectors", &BenchMove },
        { "Edit/UndoMove", &BenchUndoMove },
    };
    for (const auto& [name, function] : operations) {
        std::string full(name);
        full += '/';
        full += suffix;
        benchmark::RegisterBenchmark(full.c_str(), function, total)->Unit(benchmark::kMillisecond);
        reporter.ExpectAtMost(full, "", kMaxEditSeconds);
    }
    benchmark::RegisterBenchmark("Edit/RectangleSnapshot", &BenchRectangleSnapshot)->Unit(benchmark::kMicrosecond);
    reporter.ExpectAtMost("Edit/RectangleSnapshot", kSnapshotBytesCounter, kMaxSnapshotBytes);
}
