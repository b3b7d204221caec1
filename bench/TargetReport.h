#pragma once
// The speed and memory goals of the drawing model, and a console reporter
// that prints after the usual table how each measured operation fares
// against them.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <string>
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

class TargetReporter : public benchmark::ConsoleReporter {
public:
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
    void PrintSummary();
    void PrintBounds();

    std::map<std::string, Measure> m_measures;
    std::map<std::string, Bound> m_bounds;
    bool m_anyError { false };
    bool m_anyMiss { false };
};
