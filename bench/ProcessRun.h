#pragma once
// Runs a program to its end as a user's shell would, for the benchmarks of
// the whole program: no terminal output, no display (so that dravik draws
// headless), and the wall time and peak memory it took.

#include <string>
#include <vector>

struct ProcessRun {
    bool ok { false };       // started, and exited with status 0
    double seconds { 0.0 };  // wall time from start to exit
    double peakBytes { 0.0 }; // the most memory it held at once (resident)
};

ProcessRun RunProcess(const std::vector<std::string>& command);
