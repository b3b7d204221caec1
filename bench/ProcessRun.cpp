/*
 * Starts a program with posix_spawnp, blocks until it ends and takes its exit status and resource
 * usage from the same wait. A failed spawn or wait returns the default result, with ok false and
 * zero figures.
 */
#include "bench/ProcessRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace {

// The environment without a display: a build machine's.
std::vector<std::string> HeadlessEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The "=" keeps a variable that merely starts alike, such as DISPLAY_X=1.
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    return env;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them unchanged; the
// closing null ends the list for exec.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ProcessRun RunProcess(const std::vector<std::string>& command)
{
    // Built on the first call and kept, since envp points into it; later changes to the
    // environment don't reach the programs run.
    static std::vector<std::string> environment = HeadlessEnvironment();
    static std::vector<char*> envp = Pointers(environment);
    std::vector<std::string> args = command;
    std::vector<char*> argv = Pointers(args);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in KiB: 2048 becomes 2097152 bytes.
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    // A program that exits nonzero or dies by a signal still leaves its time and peak filled in.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
