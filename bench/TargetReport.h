#pragma once
// The speed and memory goals of the drawing model, and a console reporter
// that prints after the usual table how each measured operation fares
// against them.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

enum class ModelOperation { svg, save, load };

const char* OperationName(ModelOperation op);
// Elements per second the operation must reach.
double RequiredRate(ModelOperation op);
// The most that a ten times larger drawing may cost, relative to the smaller.
inline constexpr double kMaxTenfoldCost = 12.0;
// The smallest drawing the tenfold check starts from.
inline constexpr std::size_t kLinearFrom = 10'000;
// Heap bytes a loaded element may keep.
inline constexpr double kMaxBytesPerElement = 1024.0;

// The longest an editing operation on the large drawing may take.
inline constexpr double kMaxEditSeconds = 0.005;
// The stored state an undo snapshot of one rectangle may keep.
inline constexpr double kMaxSnapshotBytes = 300.0;

// The counters the benchmarks report.
inline constexpr const char* kRateCounter = "elements/s";
inline constexpr const char* kBytesPerElementCounter = "heap_bytes/element";
inline constexpr const char* kSnapshotBytesCounter = "snapshot_bytes";

// The counters of the benchmarks of the whole program (ProgramBench.cpp):
// the best and the median of its runs, in seconds; for a comparison, the
// yardstick's time over the program's in runs interleaved with it; the
// program's peak memory per element of the drawing.
inline constexpr const char* kBestSecondsCounter = "best_s";
inline constexpr const char* kMedianSecondsCounter = "median_s";
inline constexpr const char* kBestRatioCounter = "ratio_best";
inline constexpr const char* kMedianRatioCounter = "ratio_median";
inline constexpr const char* kPeakBytesPerElementCounter = "peak_bytes/element";
// The program's peak memory (resident) over its runs, in MiB.
inline constexpr const char* kPeakMiBCounter = "peak_MiB";

// A goal of the whole program, judged on the median of its runs.
struct ProgramGoal {
    // atLeastRatio: the yardstick's time over the program's, at least
    // limit; atMostRatio: the program's time over the yardstick's, at most
    // limit.
    enum class Kind { atMostSeconds, atLeastRatio, atMostRatio, none };
    Kind kind { Kind::none };
    double limit { 0.0 };
    // The most peak memory per element; 0: not judged.
    double maxBytesPerElement { 0.0 };
    // The most peak memory of the program, in MiB; 0: not judged.
    double maxPeakMiB { 0.0 };
    // What the ratio compares, e.g. "rsvg-convert / dravik".
    std::string yardstick;

    static ProgramGoal AtMostSeconds(double seconds, double maxBytesPerElement = 0.0)
    {
        return { Kind::atMostSeconds, seconds, maxBytesPerElement, 0.0, {} };
    }
    static ProgramGoal AtLeastRatio(double ratio, std::string yardstick)
    {
        return { Kind::atLeastRatio, ratio, 0.0, 0.0, std::move(yardstick) };
    }
    static ProgramGoal AtMostRatio(double ratio, std::string yardstick, double maxPeakMiB = 0.0)
    {
        return { Kind::atMostRatio, ratio, 0.0, maxPeakMiB, std::move(yardstick) };
    }
};

class TargetReporter : public benchmark::ConsoleReporter {
public:
    // A benchmark of the whole program and its goal.
    void ExpectProgram(const std::string& name, const ProgramGoal& goal);

    // Tells the reporter what a benchmark of that name measures.
    void Expect(const std::string& name, const std::string& mix, ModelOperation op, std::size_t count);

    // A benchmark whose counter (or, for an empty counter name, its time per
    // iteration in seconds) must stay at most limit.
    void ExpectAtMost(const std::string& name, const std::string& counter, double limit);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    bool AnyError() const { return m_anyError; }
    bool AnyMiss() const { return m_anyMiss; }

private:
    struct Measure {
        std::string mix;
        ModelOperation op;
        std::size_t count;
        bool measured { false };
        double secondsPerIteration { 0.0 };
        double rate { 0.0 };
        double bytesPerElement { -1.0 };
    };
    struct Bound {
        std::string counter;
        double limit { 0.0 };
        bool measured { false };
        double value { 0.0 };
    };
    struct ProgramMeasure {
        ProgramGoal goal;
        bool measured { false };
        double best { 0.0 };
        double median { 0.0 };
        double peakBytesPerElement { -1.0 };
        double peakMiB { -1.0 };
    };
    void PrintSummary();
    void PrintBounds();
    void PrintProgramGoals();

    std::map<std::string, Measure> m_measures;
    std::map<std::string, Bound> m_bounds;
    std::map<std::string, ProgramMeasure> m_programs;
    bool m_anyError { false };
    bool m_anyMiss { false };
};
