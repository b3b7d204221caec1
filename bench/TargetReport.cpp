/*
 * Collects benchmark results under names registered beforehand and, after the usual console table,
 * judges them against their goals. The Expect methods fill three maps keyed by benchmark name, and
 * they must run before the results arrive, because ReportRuns drops a run whose name it can't
 * find. ReportRuns only stores values and notes errors. Finalize prints one table per map, and the
 * comparison with the limits happens while printing, so AnyMiss has its answer only after
 * Finalize. An entry that got no usable run is left out of its table and counts as no miss.
 */
#include "bench/TargetReport.h"

#include <cstdio>
#include <string>
#include <tuple>

const char* OperationName(ModelOperation op)
{
    switch (op) {
    case ModelOperation::svg: return "Svg";
    case ModelOperation::save: return "Save";
    case ModelOperation::load: return "Load";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new enumerator has no case here.
    return "?";
}

double RequiredRate(ModelOperation op)
{
    // The heading in PrintSummary spells these two rates out as text, so change both together.
    return op == ModelOperation::svg ? 3.0e6 : 1.5e6;
}

void TargetReporter::Expect(const std::string& name, const std::string& mix, ModelOperation op, std::size_t count)
{
    // Registering a name again replaces its entry, along with anything already measured for it.
    m_measures[name] = Measure { mix, op, count };
}

void TargetReporter::ExpectAtMost(const std::string& name, const std::string& counter, double limit)
{
    // The limit is in seconds for an empty counter name, otherwise in whatever unit the counter
    // uses.
    m_bounds[name] = Bound { counter, limit };
}

void TargetReporter::ExpectProgram(const std::string& name, const ProgramGoal& goal)
{
    // This name is matched against the function name alone, not the full run name that the other
    // two maps use.
    m_programs[name] = ProgramMeasure { goal };
}

void TargetReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // A failed run sets the flag even if its name was never registered, and none of its
        // numbers are used.
        if (run.error_occurred) {
            m_anyError = true;
            continue;
        }
        // The function name leaves out the arguments and settings that the library appends to the
        // full name. A name found here goes no further, so the other two maps never see the run.
        if (const auto program = m_programs.find(run.run_name.function_name); program != m_programs.end()) {
            // The benchmark gathers its own best and median over its runs.
            ProgramMeasure& m = program->second;
            const bool ratio = m.goal.kind == ProgramGoal::Kind::atLeastRatio
                || m.goal.kind == ProgramGoal::Kind::atMostRatio;
            const auto best = run.counters.find(ratio ? kBestRatioCounter : kBestSecondsCounter);
            const auto median = run.counters.find(ratio ? kMedianRatioCounter : kMedianSecondsCounter);
            // Both values are required, so an entry never shows a best without its median.
            if (best == run.counters.end() || median == run.counters.end())
                continue;
            m.measured = true;
            m.best = best->second.value;
            m.median = median->second.value;
            // Without the counter the field keeps its initial -1.0, which later suppresses the
            // memory row.
            if (const auto c = run.counters.find(kPeakBytesPerElementCounter); c != run.counters.end())
                m.peakBytesPerElement = c->second.value;
            if (const auto c = run.counters.find(kPeakMiBCounter); c != run.counters.end())
                m.peakMiB = c->second.value;
            continue;
        }
        if (const auto bound = m_bounds.find(run.run_name.str()); bound != m_bounds.end()) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            Bound& b = bound->second;
            // With three repetitions, the first run fills the entry, the second and third are
            // skipped, and the median then overwrites the first. Zero iterations are turned away
            // because the time below is divided by them.
            if ((aggregate && run.aggregate_name != "median") || (b.measured && !aggregate) || run.iterations == 0)
                continue;
            if (b.counter.empty()) {
                b.measured = true;
                // Seconds for one iteration: 0.8 s accumulated over 200 iterations gives 0.004.
                b.value = run.real_accumulated_time / static_cast<double>(run.iterations);
            } else if (const auto c = run.counters.find(b.counter); c != run.counters.end()) {
                b.measured = true;
                b.value = c->second.value;
            }
            continue;
        }
        // With repetitions the median stands for the benchmark (a busy
        // machine slows single runs down, never speeds them up); otherwise
        // its only run does.
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        if (aggregate && run.aggregate_name != "median")
            continue;
        const auto it = m_measures.find(run.run_name.str());
        if (it == m_measures.end() || run.iterations == 0)
            continue;
        Measure& m = it->second;
        if (m.measured && !aggregate)
            continue; // a later repetition; the median follows
        const auto rate = run.counters.find(kRateCounter);
        // The rate is a divisor below, so it must be positive: 10,000 elements at 4,000,000 per
        // second give 0.0025 s.
        if (rate == run.counters.end() || rate->second.value <= 0.0)
            continue;
        m.measured = true;
        m.rate = rate->second.value;
        // The time of one pass over the drawing, as the rate gives it.
        m.secondsPerIteration = static_cast<double>(m.count) / m.rate;
        if (const auto c = run.counters.find(kBytesPerElementCounter); c != run.counters.end())
            m.bytesPerElement = c->second.value;
    }
}

void TargetReporter::Finalize()
{
    ConsoleReporter::Finalize();
    // PrintSummary writes its heading unconditionally, so the empty case is caught here; the other
    // two check for themselves.
    if (!m_measures.empty())
        PrintSummary();
    PrintBounds();
    PrintProgramGoals();
}

namespace {

std::string Seconds(double s)
{
    char text[32];
    // The unit is chosen before rounding: 0.25 gives "250.0 ms" and 1.5 gives "1.50 s", but
    // 0.99996 gives "1000.0 ms".
    if (s < 1.0)
        std::snprintf(text, sizeof text, "%.1f ms", s * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

std::string Ratio(double r)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", r);
    return text;
}

} // namespace

void TargetReporter::PrintProgramGoals()
{
    if (m_programs.empty())
        return;
    std::FILE* out = stdout;
    std::fprintf(out, "\nGoals of the whole program (wall time of the real program; best and median of its runs; a\n"
                      "ratio compares runs interleaved in one benchmark, and its goal is judged on the median):\n\n");
    std::fprintf(out, "%-44s %-22s %10s %10s  %-14s %s\n", "benchmark", "measure", "best", "median", "goal", "verdict");
    for (const auto& [name, m] : m_programs) {
        if (!m.measured)
            continue;
        const ProgramGoal& g = m.goal;
        // An entry of kind none counts as a time, matching the counters ReportRuns read for it.
        const bool ratio = g.kind == ProgramGoal::Kind::atLeastRatio || g.kind == ProgramGoal::Kind::atMostRatio;
        std::string verdict = "ok";
        std::string goal = "-";
        // The first miss replaces "ok", and a further one would be appended after a comma.
        auto miss = [&](const char* what) {
            verdict = verdict == "ok" ? std::string("MISS ") + what : verdict + ", " + what;
            m_anyMiss = true;
        };
        // A median exactly on the limit passes. The unrounded value is compared, so with a goal of
        // at least 2.0 a median of 1.996 prints as "2.00x" and still misses.
        if (g.kind == ProgramGoal::Kind::atMostSeconds) {
            goal = "<= " + Seconds(g.limit);
            if (m.median > g.limit)
                miss("time");
        } else if (g.kind == ProgramGoal::Kind::atLeastRatio) {
            goal = ">= " + Ratio(g.limit);
            if (m.median < g.limit)
                miss("ratio");
        } else if (g.kind == ProgramGoal::Kind::atMostRatio) {
            goal = "<= " + Ratio(g.limit);
            if (m.median > g.limit)
                miss("ratio");
        } else {
            verdict = "(no goal)";
        }
        const std::string measure = ratio ? g.yardstick : "wall time";
        std::fprintf(out, "%-44s %-22s %10s %10s  %-14s %s\n", name.c_str(), measure.c_str(),
                     (ratio ? Ratio(m.best) : Seconds(m.best)).c_str(),
                     (ratio ? Ratio(m.median) : Seconds(m.median)).c_str(), goal.c_str(), verdict.c_str());
        // A negative value means the counter was absent. With a limit of 0 the row still appears,
        // with "-" as its goal and no verdict.
        if (m.peakBytesPerElement >= 0.0) {
            char value[32], limit[32] = "-";
            std::snprintf(value, sizeof value, "%.0f", m.peakBytesPerElement);
            const bool judged = g.maxBytesPerElement > 0.0;
            const bool ok = !judged || m.peakBytesPerElement <= g.maxBytesPerElement;
            if (judged)
                std::snprintf(limit, sizeof limit, "<= %.0f", g.maxBytesPerElement);
            if (!ok)
                m_anyMiss = true;
            std::fprintf(out, "%-44s %-22s %10s %10s  %-14s %s\n", "", "peak bytes/element", "", value, limit,
                         !judged ? "" : ok ? "ok" : "MISS memory");
        }
        if (m.peakMiB >= 0.0) {
            char value[32], limit[32] = "-";
            std::snprintf(value, sizeof value, "%.0f", m.peakMiB);
            const bool judged = g.maxPeakMiB > 0.0;
            const bool ok = !judged || m.peakMiB <= g.maxPeakMiB;
            if (judged)
                std::snprintf(limit, sizeof limit, "< %.0f", g.maxPeakMiB);
            if (!ok)
                m_anyMiss = true;
            std::fprintf(out, "%-44s %-22s %10s %10s  %-14s %s\n", "", "peak MiB", "", value, limit,
                         !judged ? "" : ok ? "ok" : "MISS memory");
        }
    }
    std::fflush(out);
}

void TargetReporter::PrintBounds()
{
    if (m_bounds.empty())
        return;
    std::FILE* out = stdout;
    // The figures in this heading come from the shared constants, while each verdict below uses
    // the limit registered with its own entry.
    std::fprintf(out, "\nEditing and view goals: each editing operation at most %.0f ms, a rectangle's undo snapshot at "
                      "most %.0f bytes, each action of the view (input to repaint) as given, autosave's longest pause of "
                      "the editor's thread (median of the runs) as given.\n\n",
                 kMaxEditSeconds * 1e3, kMaxSnapshotBytes);
    std::fprintf(out, "%-40s %14s %14s  %s\n", "benchmark", "measured", "at most", "verdict");
    for (const auto& [name, b] : m_bounds) {
        if (!b.measured)
            continue;
        const bool ok = b.value <= b.limit;
        if (!ok)
            m_anyMiss = true;
        char value[32], limit[32];
        // The counter's name decides the unit. An empty name means seconds, so 0.0042 prints as
        // "4.200 ms"; a name containing "_ms" is already in milliseconds; any other is labelled as
        // bytes, so a counter in a new unit needs its own branch.
        if (b.counter.empty()) {
            std::snprintf(value, sizeof value, "%.3f ms", b.value * 1e3);
            std::snprintf(limit, sizeof limit, "%.3f ms", b.limit * 1e3);
        } else if (b.counter.find("_ms") != std::string::npos) {
            std::snprintf(value, sizeof value, "%.3f ms", b.value);
            std::snprintf(limit, sizeof limit, "%.3f ms", b.limit);
        } else {
            std::snprintf(value, sizeof value, "%.0f bytes", b.value);
            std::snprintf(limit, sizeof limit, "%.0f bytes", b.limit);
        }
        std::fprintf(out, "%-40s %14s %14s  %s\n", name.c_str(), value, limit, ok ? "ok" : "MISS");
    }
    std::fflush(out);
}

void TargetReporter::PrintSummary()
{
    std::FILE* out = stdout;
    std::fprintf(out, "\nGoals (one core): Svg >= 3.0M elements/s, Save and Load >= 1.5M elements/s,\n"
                      "10x the elements (from %zu) at most %.0fx the cost, Load at most %.0f heap bytes per element.\n\n",
                 kLinearFrom, kMaxTenfoldCost, kMaxBytesPerElement);
    std::fprintf(out, "%-12s %-5s %9s %14s %14s %10s  %s\n", "mix", "op", "elements", "elements/s", "bytes/element",
                 "vs 1/10", "verdict");

    // Ordered by mix, operation and count, so the tenfold check finds the
    // drawing a tenth as large just before.
    std::map<std::tuple<std::string, int, std::size_t>, const Measure*> ordered;
    // The pointers refer to entries of m_measures, which must not change while the table prints.
    // If two names share mix, operation and count, the later name takes the row.
    for (const auto& [name, m] : m_measures)
        if (m.measured)
            ordered[{ m.mix, static_cast<int>(m.op), m.count }] = &m;

    for (const auto& [key, m] : ordered) {
        std::string verdict;
        // Misses add up in one verdict, such as "MISS rate, memory"; an empty verdict prints as
        // "ok".
        auto miss = [&](const char* what) {
            verdict += verdict.empty() ? "MISS " : ", ";
            verdict += what;
            m_anyMiss = true;
        };
        if (m->rate < RequiredRate(m->op))
            miss("rate");
        // A missing counter leaves -1.0, which passes this check and prints as "-".
        if (m->bytesPerElement > kMaxBytesPerElement)
            miss("memory");

        char tenfold[16] = "-";
        const auto smaller = ordered.find({ m->mix, static_cast<int>(m->op), m->count / 10 });
        // The division by ten truncates, so 10,005 would find the drawing of 1,000; the remainder
        // test rules that out. The time test avoids dividing by zero, as when a count of 0 finds
        // itself.
        if (m->count % 10 == 0 && smaller != ordered.end() && smaller->second->secondsPerIteration > 0.0) {
            // With 100,000 elements at 0.026 s and 10,000 at 0.002 s the ratio is 13, above 12,
            // and misses. A ratio of 10,000 to 1,000 elements is shown but not judged, since 1,000
            // is below kLinearFrom.
            const double ratio = m->secondsPerIteration / smaller->second->secondsPerIteration;
            std::snprintf(tenfold, sizeof tenfold, "%.2fx", ratio);
            // Below that size a drawing still fits the caches, and going
            // past them is not a fault of the code.
            if (ratio > kMaxTenfoldCost && m->count / 10 >= kLinearFrom)
                miss("linearity");
        }
        char bytes[24] = "-";
        if (m->bytesPerElement >= 0.0)
            std::snprintf(bytes, sizeof bytes, "%.0f", m->bytesPerElement);
        std::fprintf(out, "%-12s %-5s %9zu %14.0f %14s %10s  %s\n", m->mix.c_str(), OperationName(m->op), m->count,
                     m->rate, bytes, tenfold, verdict.empty() ? "ok" : verdict.c_str());
    }
    std::fflush(out);
}
