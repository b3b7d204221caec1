#include "app/ExportBatch.h"

#include "app/CommandLineMessages.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using cli_text::Fill;

// A worker takes at least this many inputs: fewer are not worth a process.
constexpr std::size_t kInputsPerWorker = 4;
// Beyond this many workers the disk, not the processors, sets the pace.
constexpr std::size_t kMaxWorkers = 16;

std::string SystemError(int error)
{
    return std::strerror(error);
}

// Writes all of bytes to fd; false with errno set when it cannot.
bool WriteAll(int fd, const char* bytes, std::size_t n)
{
    while (n > 0) {
        const ssize_t written = ::write(fd, bytes, n);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        n -= static_cast<std::size_t>(written);
    }
    return true;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The folder for the file an export to standard output is made in first:
// the user's runtime folder (memory, private) where there is one.
std::string TemporaryFolderBase()
{
    for (const char* name : { "XDG_RUNTIME_DIR", "TMPDIR" }) {
        const char* value = std::getenv(name);
        if (value && *value && ::access(value, W_OK | X_OK) == 0)
            return value;
    }
    return "/tmp";
}

// The export is made as a whole file first, as every export is, and then
// copied to standard output: a failed export writes nothing there, and the
// writing of every type stays one. Messages name standard output as "-",
// not the file in between.
int ExportToStandardOutput(const std::string& input, const ExportOptions& options, std::ostream& err)
{
    std::string folder = TemporaryFolderBase() + "/dravik-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        err << "dravik: " << Fill(cli_text::kStandardOutputTemporary, { SystemError(errno) }) << '\n';
        return 1;
    }
    const std::string path = folder + "/out." + std::string(TypeName(*options.format));
    std::ostringstream messages;
    int status = ExportFile(input, path, messages, options);
    std::string text = messages.str();
    ReplaceAll(text, path, std::string(kStandardOutputName));
    err << text;
    if (status == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::vector<char> buffer(std::size_t { 1 } << 16);
        ssize_t got = fd < 0 ? -1 : 0;
        while (fd >= 0 && (got = ::read(fd, buffer.data(), buffer.size())) != 0) {
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 || !WriteAll(STDOUT_FILENO, buffer.data(), static_cast<std::size_t>(got))) {
                got = -1;
                break;
            }
        }
        if (got < 0) {
            err << "dravik: " << Fill(cli_text::kStandardOutputWrite, { SystemError(errno) }) << '\n';
            status = 1;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ::unlink(path.c_str());
    ::rmdir(folder.c_str());
    return status;
}

int ExportOne(const PlannedExport& planned, const ExportOptions& shared, std::ostream& err)
{
    ExportOptions options = shared;
    options.format = planned.format;
    if (planned.output == kStandardOutputName && planned.format)
        return ExportToStandardOutput(planned.input, options, err);
    return ExportFile(planned.input, planned.output, err, options);
}

// The exports of plan[first, last), in order; returns how many failed.
// lastEndsProcess: the process ends right after the last of them, so its
// drawing is left for the system to take back with the rest at once.
std::size_t ExportRange(const std::vector<PlannedExport>& plan, std::size_t first, std::size_t last,
                        const ExportOptions& options, std::ostream& err, bool lastEndsProcess = false)
{
    std::size_t failed = 0;
    for (std::size_t i = first; i < last; ++i) {
        ExportOptions one = options;
        one.leaveDrawingToExit = lastEndsProcess && i + 1 == last;
        failed += ExportOne(plan[i], one, err) != 0;
    }
    return failed;
}

// A share of the exports: plan[first, last), and what came of it.
struct Share {
    std::size_t first { 0 };
    std::size_t last { 0 };
    pid_t worker { -1 };
    int messages { -1 }; // the file the worker writes its report into
    std::size_t failed { 0 };
    std::string text;
};

// The exports split into shares of whole inputs (an input's outputs stay
// together: the plan holds as many for each, in a row), as even as the
// inputs allow.
std::vector<Share> SharesOf(const std::vector<PlannedExport>& plan, std::size_t inputs)
{
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers =
        std::clamp<std::size_t>(inputs / kInputsPerWorker, 1, std::min(processors, kMaxWorkers));
    const std::size_t perInput = inputs > 0 ? plan.size() / inputs : 0;
    std::vector<Share> shares(workers);
    for (std::size_t w = 0; w < workers; ++w) {
        shares[w].first = inputs * w / workers * perInput;
        shares[w].last = w + 1 == workers ? plan.size() : inputs * (w + 1) / workers * perInput;
    }
    return shares;
}

// The worker's report: the number of failures on the first line, then the
// messages.
[[noreturn]] void RunWorker(const std::vector<PlannedExport>& plan, const Share& share, const ExportOptions& options,
                            pid_t parent)
{
    // A worker does not outlive the program that started it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(1);
    std::ostringstream messages;
    const std::size_t failed = ExportRange(plan, share.first, share.last, options, messages);
    StopPicturePart();
    const std::string report = std::to_string(failed) + '\n' + messages.str();
    ::_exit(WriteAll(share.messages, report.data(), report.size()) ? 0 : 1);
}

void CollectReport(Share& share, std::size_t exports)
{
    std::string report;
    std::vector<char> buffer(std::size_t { 1 } << 16);
    off_t offset = 0;
    for (ssize_t got; (got = ::pread(share.messages, buffer.data(), buffer.size(), offset)) > 0; offset += got)
        report.append(buffer.data(), static_cast<std::size_t>(got));
    ::close(share.messages);
    const std::size_t newline = report.find('\n');
    if (newline == std::string::npos) {
        share.failed = exports; // nothing reported: count them all as failed
        return;
    }
    share.failed = std::strtoull(report.c_str(), nullptr, 10);
    share.text = report.substr(newline + 1);
}

std::string HowItEnded(int status)
{
    if (WIFSIGNALED(status))
        return Fill(cli_text::kEndedBySignal, { std::to_string(WTERMSIG(status)), ::strsignal(WTERMSIG(status)) });
    return Fill(cli_text::kEndedWithStatus, { std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) });
}

std::size_t RunShared(const std::vector<PlannedExport>& plan, std::vector<Share>& shares,
                      const ExportOptions& options, std::ostream& err)
{
    std::cout.flush();
    std::cerr.flush();
    const pid_t parent = ::getpid();
    for (Share& share : shares) {
        share.messages = ::memfd_create("dravik-export-report", MFD_CLOEXEC);
        if (share.messages >= 0) {
            share.worker = ::fork();
            if (share.worker == 0)
                RunWorker(plan, share, options, parent);
        }
        if (share.worker < 0 && share.messages >= 0) {
            ::close(share.messages);
            share.messages = -1;
        }
    }
    std::size_t failed = 0;
    for (Share& share : shares) {
        if (share.worker < 0) {
            // No worker could be started for this share: it runs here.
            std::ostringstream messages;
            share.failed = ExportRange(plan, share.first, share.last, options, messages);
            share.text = messages.str();
        } else {
            int status = 0;
            while (::waitpid(share.worker, &status, 0) < 0 && errno == EINTR) {
            }
            CollectReport(share, share.last - share.first);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                share.text += "dravik: "
                    + Fill(cli_text::kWorkerStopped,
                           { plan[share.first].input, plan[share.last - 1].input, HowItEnded(status) })
                    + '\n';
                share.failed = std::max<std::size_t>(share.failed, 1);
            }
        }
        err << share.text;
        failed += share.failed;
    }
    return failed;
}

} // namespace

int RunExports(const ExportRequest& request, std::ostream& err)
{
    const std::vector<PlannedExport> plan = PlanExports(request);
    if (plan.empty())
        return 1;
    std::vector<Share> shares = SharesOf(plan, request.inputs.size());
    const std::size_t failed = shares.size() == 1 ? ExportRange(plan, 0, plan.size(), request.options, err, true)
                                                  : RunShared(plan, shares, request.options, err);
    if (failed > 0 && plan.size() > 1)
        err << "dravik: " << Fill(cli_text::kSomeExportsFailed, { std::to_string(failed), std::to_string(plan.size()) })
            << '\n';
    return failed == 0 ? 0 : 1;
}
