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

// The counters the benchmarks report.
inline constexpr const char* kRateCounter = "elements/s";
inline constexpr const char* kBytesPerElementCounter = "heap_bytes/element";

class TargetReporter : public benchmark::ConsoleReporter {
public:
    // Tells the reporter what a benchmark of that name measures.
    void Expect(const std::string& name, const std::string& mix, ModelOperation op, std::size_t count);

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
    void PrintSummary();

    std::map<std::string, Measure> m_measures;
    bool m_anyError { false };
    bool m_anyMiss { false };
};
