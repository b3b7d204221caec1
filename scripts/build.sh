#!/usr/bin/env bash
# Configures and builds DraVik into build/ (RelWithDebInfo, Ninja). Extra
# arguments go to the CMake configure step.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build
