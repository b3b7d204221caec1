#!/usr/bin/env bash
# Configures and builds DraVik into build/ (RelWithDebInfo, Ninja) with its
# tests and benchmarks. Extra arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVIK_BENCH=ON "$@"
cmake --build build
