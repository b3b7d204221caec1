// Speed and memory of the drawing model: SVG export, saving and loading of
// synthetic drawings of growing size, and the editing operations on a large
// drawing (EditingBench.cpp). "--smoke" runs the smallest drawings
// briefly, as a check that the program and the round trip work.

#include "bench/AllocationCounter.h"
#include "bench/DrawingBuilder.h"
#include "bench/EditingBench.h"
#include "bench/TargetReport.h"
#ifdef DRAVIK_VIEW_BENCH
#include "bench/AutosaveBench.h"
#include "bench/ViewBench.h"
#include "platform/qt/QtDC.h"

#include <QApplication>
#endif

#include "editing/EditingClasses.h"
#include "model/BlockPool.h"
#include "model/SvgDocument.h"
#include "platform/Archive.h"
#include "platform/Stream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>

namespace {

constexpr std::size_t kCounts[] = { 1'000, 10'000, 100'000 };
constexpr std::size_t kSmokeCounts[] = { 1'000 };

// One drawing per mix and count, built once and shared by the benchmarks.
const CSvgDocument& CachedDrawing(const DrawingMix& mix, std::size_t count)
{
    static std::map<std::pair<KindForIndex, std::size_t>, std::unique_ptr<CSvgDocument>> cache;
    auto& slot = cache[{ mix.kindFor, count }];
    if (!slot)
        slot = BuildDrawing(count, mix.kindFor);
    return *slot;
}

// The model's writers are not const; they do not change the drawing.
CSvgDocument& Writable(const CSvgDocument& drawing)
{
    return const_cast<CSvgDocument&>(drawing);
}

std::unique_ptr<CSvgDocument> Load(CMemFile& file)
{
    file.SeekToBegin();
    auto drawing = std::make_unique<CSvgDocument>();
    CArchive ar(file, CArchive::load);
    drawing->Load(ar);
    return drawing;
}

void SetRate(benchmark::State& state, std::size_t count)
{
    state.counters[kRateCounter] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

void BenchSvg(benchmark::State& state, const DrawingMix& mix, std::size_t count)
{
    CSvgDocument& drawing = Writable(CachedDrawing(mix, count));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string svg = drawing.GetSvg();
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    SetRate(state, count);
    state.counters["svg_bytes/element"] = static_cast<double>(bytes) / static_cast<double>(count);
}

void BenchSave(benchmark::State& state, const DrawingMix& mix, std::size_t count)
{
    CSvgDocument& drawing = Writable(CachedDrawing(mix, count));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> saved = drawing.ToBytes();
        bytes = saved.size();
        benchmark::DoNotOptimize(saved.data());
    }
    SetRate(state, count);
    state.counters["file_bytes/element"] = static_cast<double>(bytes) / static_cast<double>(count);
}

void BenchLoad(benchmark::State& state, const DrawingMix& mix, std::size_t count)
{
    CSvgDocument& drawing = Writable(CachedDrawing(mix, count));
    CMemFile file(drawing.ToBytes());

    // One load outside the timing: what it keeps alive, and whether it reads
    // back the drawing that was written.
    std::unique_ptr<CSvgDocument> loaded;
    std::int64_t kept = 0;
    std::uint64_t allocations = 0;
    {
        const HeapCounting counting;
        const std::int64_t before = LiveHeapBytes();
        // The elements, shapes and animations come from the block pool.
        const std::int64_t pooledBefore = block_pool::BytesInUseByThisThread();
        const std::uint64_t allocationsBefore = HeapAllocationCount();
        loaded = Load(file);
        kept = LiveHeapBytes() - before + (block_pool::BytesInUseByThisThread() - pooledBefore);
        allocations = HeapAllocationCount() - allocationsBefore;
    }
    if (loaded->GetCount() != drawing.GetCount() || loaded->ToBytes() != file.Data()
        || loaded->GetSvg() != drawing.GetSvg()) {
        state.SkipWithError("the loaded drawing differs from the saved one");
        return;
    }
    loaded.reset();

    for (auto _ : state) {
        loaded = Load(file);
        benchmark::DoNotOptimize(loaded.get());
        // Freeing the drawing is not part of loading it.
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    SetRate(state, count);
    state.counters[kBytesPerElementCounter] = static_cast<double>(kept) / static_cast<double>(count);
    state.counters["allocations/element"] = static_cast<double>(allocations) / static_cast<double>(count);
}

using BenchFunction = void (*)(benchmark::State&, const DrawingMix&, std::size_t);

void RegisterAll(TargetReporter& reporter, const std::size_t* counts, std::size_t countCount)
{
    const std::pair<ModelOperation, BenchFunction> operations[] = {
        { ModelOperation::svg, &BenchSvg },
        { ModelOperation::save, &BenchSave },
        { ModelOperation::load, &BenchLoad },
    };
    for (const DrawingMix& mix : DrawingMixes()) {
        for (const auto& [op, function] : operations) {
            for (std::size_t i = 0; i < countCount; ++i) {
                const std::size_t count = counts[i];
                const std::string name = std::string(OperationName(op)) + "/" + std::string(mix.name) + "/"
                    + std::to_string(count);
                benchmark::RegisterBenchmark(name.c_str(), function, mix, count)->Unit(benchmark::kMillisecond);
                reporter.Expect(name, std::string(mix.name), op, count);
            }
        }
    }
}

// glibc returns freed memory at the top of the heap to the system, and its
// thresholds for that move with the sizes freed so far. Between benchmark
// iterations that gives some drawing sizes fresh pages (which the kernel
// must zero) on every pass and others not, and runs that differ twofold. A
// warm heap keeps what was freed, as an editor that has been running for a
// while does, so that the passes measure the model; --cold_heap leaves the
// allocator as it comes.
void KeepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
}

} // namespace

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    // Own options are taken out before the library sees the rest.
    bool smoke = false, enforce = false, coldHeap = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (i > 0 && std::strcmp(argv[i], "--enforce_targets") == 0)
            enforce = true;
        else if (i > 0 && std::strcmp(argv[i], "--cold_heap") == 0)
            coldHeap = true;
        else
            args.push_back(argv[i]);
    }
    static char smokeMinTime[] = "--benchmark_min_time=0.01";
    if (smoke)
        args.insert(args.begin() + 1, smokeMinTime);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        std::fprintf(stderr, "own options: --smoke (smallest drawings, briefly), --enforce_targets (exit 1 on a "
                             "miss), --cold_heap (the allocator's own settings)\n");
        return 2;
    }
    if (!coldHeap)
        KeepFreedMemory();
#ifdef DRAVIK_VIEW_BENCH
    // The view paints on an offscreen screen, with the real fonts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    InstallQtMeasuringDC();
#endif

    TargetReporter reporter;
    if (smoke)
        RegisterAll(reporter, kSmokeCounts, std::size(kSmokeCounts));
    else
        RegisterAll(reporter, kCounts, std::size(kCounts));
    RegisterEditingBenchmarks(reporter, smoke);
#ifdef DRAVIK_VIEW_BENCH
    RegisterViewBenchmarks(reporter, smoke);
    RegisterAutosaveBenchmarks(reporter, smoke);
#endif
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
#ifdef DRAVIK_VIEW_BENCH
    ReleaseViewBenchmarks();
    ReleaseAutosaveBenchmarks();
#endif

    if (reporter.AnyError())
        return 1;
    return enforce && reporter.AnyMiss() ? 1 : 0;
}
