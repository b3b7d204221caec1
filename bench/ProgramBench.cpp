// Speed and memory of the whole program, run as a user runs it: start-up
// (the version, an export of an empty and of a small drawing to SVG), a
// batch of a thousand small drawings in one call, a million elements' SVG
// against dd copying it, the editor's first paint of a large drawing, PNG
// pictures against rsvg-convert drawing the program's own SVG of the same
// drawing at the same size, and PDF. Each benchmark runs the real dravik
// several times and reports its best and median wall time; a comparison
// runs the two programs in turn within one benchmark, each first every
// other time, so that a busy machine weighs on both alike.
//
// "--smoke" runs small drawings once or twice, as a check that every
// benchmark works; "--enforce_targets" exits 1 when a goal is missed.

#include "bench/DrawingBuilder.h"
#include "bench/ProcessRun.h"
#include "bench/TargetReport.h"
#include "editing/EditingClasses.h"

#include "model/SvgDocument.h"
#include "platform/Stream.h"
#include "platform/qt/QtDC.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string g_dravik = DRAVIK_EXECUTABLE;
fs::path g_folder;

// A drawing file of the mix and count, written once. It is built in a
// process of its own: a process started from this one reports this one's
// memory as its own peak when that is larger (the kernel counts the memory
// a child had before it ran the program), so this one stays small.
std::string DrawingFile(const DrawingMix& mix, std::size_t count)
{
    const fs::path path = g_folder / (std::string(mix.name) + "-" + std::to_string(count) + ".dkd");
    if (fs::exists(path))
        return path.string();
    const pid_t child = fork();
    if (child == 0) {
        // Texts are laid out with the real fonts, as the program lays them.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static char name[] = "dravik_program_bench";
        static char* qtArgv[] = { name, nullptr };
        int qtArgc = 1;
        QGuiApplication application(qtArgc, qtArgv);
        InstallQtMeasuringDC();
        BuildDrawing(count, mix.kindFor)->SaveFile(path.string());
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "dravik_program_bench: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return path.string();
}

std::string OutputFile(const std::string& name)
{
    return (g_folder / name).string();
}

const DrawingMix& Mix(std::string_view name)
{
    for (const DrawingMix& mix : DrawingMixes())
        if (mix.name == name)
            return mix;
    std::abort();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Best(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// The width and height a PNG file's header names; zero when it is none.
std::pair<unsigned, unsigned> PngSize(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    if (bytes.size() < 24)
        return {};
    auto word = [&](std::size_t at) {
        return unsigned { bytes[at] } << 24 | unsigned { bytes[at + 1] } << 16 | unsigned { bytes[at + 2] } << 8
            | unsigned { bytes[at + 3] };
    };
    return { word(16), word(20) };
}

// Runs command once per iteration; the time of each run is the
// iteration's.
void BenchProgram(benchmark::State& state, const std::vector<std::string>& command, std::size_t elements)
{
    std::vector<double> seconds;
    double peak = 0.0;
    for (auto _ : state) {
        const ProcessRun run = RunProcess(command);
        if (!run.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        seconds.push_back(run.seconds);
        peak = std::max(peak, run.peakBytes);
    }
    state.counters[kBestSecondsCounter] = Best(seconds);
    state.counters[kMedianSecondsCounter] = Median(seconds);
    if (elements > 0)
        state.counters[kPeakBytesPerElementCounter] = peak / static_cast<double>(elements);
}

// Runs the program and the yardstick in turn, each first every other
// iteration; the iteration's time is the program's. The ratio is the
// yardstick's time over the program's, or with programOverYardstick the
// program's over the yardstick's.
void BenchAgainst(benchmark::State& state, const std::vector<std::string>& program,
                  const std::vector<std::string>& yardstick, bool programOverYardstick = false)
{
    std::vector<double> ours, theirs;
    double peak = 0.0;
    bool programFirst = true;
    for (auto _ : state) {
        ProcessRun a, b;
        if (programFirst) {
            a = RunProcess(program);
            b = RunProcess(yardstick);
        } else {
            b = RunProcess(yardstick);
            a = RunProcess(program);
        }
        programFirst = !programFirst;
        if (!a.ok || !b.ok) {
            state.SkipWithError(a.ok ? "the yardstick failed" : "the program failed");
            return;
        }
        state.SetIterationTime(a.seconds);
        ours.push_back(a.seconds);
        theirs.push_back(b.seconds);
        peak = std::max(peak, a.peakBytes);
    }
    state.counters[kBestSecondsCounter] = Best(ours);
    state.counters[kMedianSecondsCounter] = Median(ours);
    state.counters["yardstick_best_s"] = Best(theirs);
    state.counters["yardstick_median_s"] = Median(theirs);
    if (programOverYardstick) {
        state.counters[kBestRatioCounter] = Best(ours) / Best(theirs);
        state.counters[kMedianRatioCounter] = Median(ours) / Median(theirs);
        state.counters[kPeakMiBCounter] = peak / (1024.0 * 1024.0);
    } else {
        state.counters[kBestRatioCounter] = Best(theirs) / Best(ours);
        state.counters[kMedianRatioCounter] = Median(theirs) / Median(ours);
    }
}

struct Sizes {
    int startupRuns;
    std::size_t smallDrawing;
    std::vector<std::size_t> pictureCounts;
    int pictureRuns;
    std::vector<std::size_t> pdfCounts;
    int pdfRuns;
    int batchRuns;
    std::size_t streamingCount;
    int streamingRuns;
    std::size_t firstPaintCount;
    int firstPaintRuns;
};

benchmark::internal::Benchmark* Register(const std::string& name, std::function<void(benchmark::State&)> run,
                                          int iterations)
{
    return benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
}

// Opens the editor on a drawing in its test mode, which reports when the
// drawing view's first paint is on the screen and then ends the program;
// the seconds from the start of the process to that paint, or a negative
// value when it failed. The editor shows on the bench's display when it has
// one, else on Qt's offscreen platform; its settings and recent files go to
// a folder of the bench's, not the user's.
double SecondsToFirstPaint(const std::string& drawing)
{
    std::vector<std::string> environment;
    const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    const auto replaced = [](const std::string& entry) {
        for (const char* name : { "HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME=", "QT_QPA_PLATFORM=",
                                  "DRAVIK_" })
            if (entry.rfind(name, 0) == 0)
                return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!replaced(*e))
            environment.emplace_back(*e);
    const std::string home = (g_folder / "home").string();
    fs::create_directories(home);
    environment.push_back("HOME=" + home);
    environment.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    environment.push_back("XDG_DATA_HOME=" + home + "/.local/share");
    environment.push_back("XDG_CACHE_HOME=" + home + "/.cache");
    if (!display)
        environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("DRAVIK_REPORT_FIRST_PAINT=1");
    environment.push_back("DRAVIK_QUIT_AFTER_FIRST_PAINT=1");
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args { g_dravik, drawing };
    std::vector<char*> argv { args[0].data(), args[1].data(), nullptr };

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return -1.0;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, pipeFds[1], STDERR_FILENO);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    close(pipeFds[1]);
    std::string err;
    char buffer[4096];
    for (ssize_t got; spawned == 0 && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    // The report gives the monotonic clock's reading, which steady_clock
    // reads here too.
    const std::string mark = "(monotonic clock ";
    const std::size_t at = err.find(mark);
    if (at == std::string::npos)
        return -1.0;
    const double painted = std::strtod(err.c_str() + at + mark.size(), nullptr);
    const double started = std::chrono::duration<double>(start.time_since_epoch()).count();
    return painted - started;
}

// Goal 5: a drawing named on the command line is painted within half a
// second of the start.
void RegisterFirstPaint(TargetReporter& reporter, std::size_t count, int runs)
{
    for (const char* mixName : { "RectEllipse", "EveryKind" }) {
        const std::string in = DrawingFile(Mix(mixName), count);
        const std::string name = std::string("Program/EditorFirstPaint/") + mixName + "/" + std::to_string(count);
        Register(name,
                 [in](benchmark::State& s) {
                     std::vector<double> seconds;
                     for (auto _ : s) {
                         const double t = SecondsToFirstPaint(in);
                         if (t < 0.0) {
                             s.SkipWithError("the editor did not report its first paint");
                             return;
                         }
                         s.SetIterationTime(t);
                         seconds.push_back(t);
                     }
                     s.counters[kBestSecondsCounter] = Best(seconds);
                     s.counters[kMedianSecondsCounter] = Median(seconds);
                 },
                 runs);
        // A small drawing (the smoke run's) has no goal of its own.
        reporter.ExpectProgram(name, count >= 100'000 ? ProgramGoal::AtMostSeconds(0.5) : ProgramGoal {});
    }
}

// Goal 1: start-up.
void RegisterStartup(TargetReporter& reporter, const Sizes& sizes)
{
    const ProgramGoal tenMs = ProgramGoal::AtMostSeconds(0.010);
    const ProgramGoal fifteenMs = ProgramGoal::AtMostSeconds(0.015);

    Register("Program/Version", [](benchmark::State& s) { BenchProgram(s, { g_dravik, "--version" }, 0); },
             sizes.startupRuns);
    reporter.ExpectProgram("Program/Version", tenMs);

    const std::string empty = DrawingFile(Mix("RectEllipse"), 0);
    Register("Program/Svg/Empty",
             [empty](benchmark::State& s) {
                 BenchProgram(s, { g_dravik, "--export-filename=" + OutputFile("empty.svg"), empty }, 0);
             },
             sizes.startupRuns);
    reporter.ExpectProgram("Program/Svg/Empty", tenMs);

    // Rectangles and ellipses need no fonts; every kind has texts to lay
    // out, which loads Qt and the fonts.
    for (const char* mixName : { "RectEllipse", "EveryKind" }) {
        const std::string in = DrawingFile(Mix(mixName), sizes.smallDrawing);
        const std::string name = std::string("Program/Svg/") + mixName + "/" + std::to_string(sizes.smallDrawing);
        const std::string out = OutputFile(std::string(mixName) + "-small.svg");
        Register(name, [in, out](benchmark::State& s) { BenchProgram(s, { g_dravik, "--export-filename=" + out, in }, 0); },
                 sizes.startupRuns);
        reporter.ExpectProgram(name, std::string(mixName) == "RectEllipse" ? fifteenMs : ProgramGoal {});
    }
}

// Goal 2: a large drawing's SVG is written as it is made. The whole
// export (start, reading the drawing, writing the SVG, exit) takes at most
// ten times as long as dd copying the same SVG from the page cache into a
// new file beside it, and under 600 MiB of memory.
void RegisterStreamingSvg(TargetReporter& reporter, const Sizes& sizes)
{
    for (const char* mixName : { "RectEllipse", "EveryKind" }) {
        const std::size_t count = sizes.streamingCount;
        const std::string in = DrawingFile(Mix(mixName), count);
        const std::string stem = std::string(mixName) + "-" + std::to_string(count);
        const std::string svg = OutputFile(stem + "-stream.svg");
        const std::string name = "Program/SvgStream/" + stem;
        const std::vector<std::string> ours { g_dravik, "--export-filename=" + svg, in };
        const std::vector<std::string> theirs { "dd", "if=" + svg, "of=" + OutputFile(stem + "-copy.svg"), "bs=1M" };
        Register(name,
                 [=](benchmark::State& s) {
                     // The first export makes the file dd copies, and puts
                     // the drawing and the SVG in the page cache.
                     if (!RunProcess(ours).ok) {
                         s.SkipWithError("the program failed");
                         return;
                     }
                     BenchAgainst(s, ours, theirs, true);
                 },
                 sizes.streamingRuns);
        // A smaller drawing (the smoke run's) is mostly start-up.
        reporter.ExpectProgram(name, count >= 1'000'000 ? ProgramGoal::AtMostRatio(10.0, "dravik / dd", 600.0)
                                                        : ProgramGoal {});
    }
}

// Goal 3: antialiased PNG at least three times as fast as rsvg-convert.
void RegisterPictures(TargetReporter& reporter, const Sizes& sizes)
{
    for (const char* mixName : { "RectEllipse", "EveryKind" }) {
        for (const std::size_t count : sizes.pictureCounts) {
            const std::string in = DrawingFile(Mix(mixName), count);
            const std::string stem = std::string(mixName) + "-" + std::to_string(count);
            const std::string svg = OutputFile(stem + ".svg");
            const std::string png = OutputFile(stem + ".png");
            const std::string rsvgPng = OutputFile(stem + "-rsvg.png");
            const std::string name = "Program/Png/" + stem;
            const std::vector<std::string> ours { g_dravik, "--export-filename=" + png, in };
            const std::vector<std::string> theirs { "rsvg-convert", "-o", rsvgPng, svg };
            Register(name,
                     [=](benchmark::State& s) {
                         // The yardstick draws the program's own SVG, at the
                         // size of the program's picture.
                         if (!RunProcess({ g_dravik, "--export-filename=" + svg, in }).ok || !RunProcess(ours).ok
                             || !RunProcess(theirs).ok) {
                             s.SkipWithError("a program failed to draw the picture");
                             return;
                         }
                         if (PngSize(png) != PngSize(rsvgPng)) {
                             s.SkipWithError("the two pictures differ in size");
                             return;
                         }
                         BenchAgainst(s, ours, theirs);
                     },
                     sizes.pictureRuns);
            reporter.ExpectProgram(name, ProgramGoal::AtLeastRatio(3.0, "rsvg-convert / dravik"));
        }
    }
}

// Goal 4: vector PDF, under 1 s for 100,000 elements and 10 s for a
// million, in under 1 KiB of memory per element.
void RegisterPdf(TargetReporter& reporter, const Sizes& sizes)
{
    for (const std::size_t count : sizes.pdfCounts) {
        const std::string in = DrawingFile(Mix("RectEllipse"), count);
        const std::string name = "Program/Pdf/RectEllipse/" + std::to_string(count);
        const std::string out = OutputFile("RectEllipse-" + std::to_string(count) + ".pdf");
        Register(name, [=](benchmark::State& s) { BenchProgram(s, { g_dravik, "--export-filename=" + out, in }, count); },
                 sizes.pdfRuns);
        // 1 s per 100,000 elements; a smaller drawing (the smoke run's) is
        // mostly start-up, which has goals of its own. The memory per
        // element is judged where the program's fixed memory (its
        // libraries, some 50 MB) no longer counts, at a million elements.
        const double limit = static_cast<double>(count) * 1e-5;
        const double bytes = count >= 1'000'000 ? 1024.0 : 0.0;
        reporter.ExpectProgram(name, count >= 100'000 ? ProgramGoal::AtMostSeconds(limit, bytes) : ProgramGoal {});
    }
    const std::string every = DrawingFile(Mix("EveryKind"), sizes.pdfCounts.front());
    const std::string name = "Program/Pdf/EveryKind/" + std::to_string(sizes.pdfCounts.front());
    Register(name,
             [=](benchmark::State& s) {
                 BenchProgram(s, { g_dravik, "--export-filename=" + OutputFile("EveryKind.pdf"), every },
                              sizes.pdfCounts.front());
             },
             sizes.pdfRuns);
    reporter.ExpectProgram(name, ProgramGoal {});
}

// Goal: a batch of 1,000 small drawings exported in one call in under 2 s,
// the start-up paid once. The drawings have texts, so that the fonts are
// loaded too; each is written to SVG, named after its input.
void RegisterBatch(TargetReporter& reporter, const Sizes& sizes)
{
    const std::size_t drawings = 1'000, elements = 20;
    const fs::path folder = g_folder / "batch";
    std::vector<std::string> command { g_dravik, "--export-type=svg" };
    const std::string one = DrawingFile(Mix("EveryKind"), elements);
    fs::create_directories(folder);
    for (std::size_t i = 0; i < drawings; ++i) {
        const fs::path path = folder / ("drawing-" + std::to_string(i) + ".dkd");
        fs::copy_file(one, path, fs::copy_options::overwrite_existing);
        command.push_back(path.string());
    }
    const std::string name = "Program/Batch/Svg/" + std::to_string(drawings) + "x" + std::to_string(elements);
    Register(name, [command](benchmark::State& s) { BenchProgram(s, command, 0); }, sizes.batchRuns);
    reporter.ExpectProgram(name, ProgramGoal::AtMostSeconds(2.0));
}

} // namespace

int main(int argc, char** argv)
{
    RegisterEditingClasses();
    bool smoke = false, enforce = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (i > 0 && std::strcmp(argv[i], "--enforce_targets") == 0)
            enforce = true;
        else if (i > 0 && std::strncmp(argv[i], "--dravik=", 9) == 0)
            g_dravik = argv[i] + 9;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        std::fprintf(stderr, "own options: --smoke (small drawings, few runs), --enforce_targets (exit 1 on a miss), "
                             "--dravik=PATH (the program to measure)\n");
        return 2;
    }

    char folder[] = "/tmp/dravik-program-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("dravik_program_bench");
        return 1;
    }
    g_folder = folder;

    const Sizes sizes = smoke ? Sizes { 3, 1'000, { 1'000 }, 2, { 1'000 }, 1, 1, 10'000, 2, 1'000, 2 }
                              : Sizes { 31, 1'000, { 10'000, 100'000 }, 3, { 100'000, 1'000'000 }, 3, 5, 1'000'000, 7, 100'000, 7 };
    TargetReporter reporter;
    RegisterStartup(reporter, sizes);
    RegisterStreamingSvg(reporter, sizes);
    RegisterFirstPaint(reporter, sizes.firstPaintCount, sizes.firstPaintRuns);
    RegisterPictures(reporter, sizes);
    RegisterPdf(reporter, sizes);
    RegisterBatch(reporter, sizes);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);

    if (reporter.AnyError())
        return 1;
    return enforce && reporter.AnyMiss() ? 1 : 0;
}
