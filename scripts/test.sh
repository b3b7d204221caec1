#!/usr/bin/env bash
# The whole check of DraVik: set-up, the build in build/ and its tests, the
# model's tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/, then a short fuzzing run. Every stage runs even when one
# before it failed; the summary at the end says which failed, and the exit
# status is non-zero if any did.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh || exit 1

# Quiet Qt's warning about a missing runtime folder, privately.
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

jobs=$(nproc)
logs=$(mktemp -d)
failed=()
summary=()

# How long since the stage began, for the summary.
stage_time() {
    local seconds=$((SECONDS - stage_start))
    printf '(%dm%02ds)' $((seconds / 60)) $((seconds % 60))
}

# Runs ctest in a build folder, keeping its closing line for the summary.
run_ctest() {
    local dir=$1 log=$logs/$1.log status
    (cd "$dir" && ctest --output-on-failure -j "$jobs") 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    summary+=("== $dir $(stage_time) ==")
    summary+=("$(grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" | tail -n 1 || echo "ctest gave no result")")
    return "$status"
}

echo "== build =="
stage_start=$SECONDS
if bash scripts/build.sh; then
    run_ctest build || failed+=("tests in build/")
else
    failed+=("build in build/")
    summary+=("== build $(stage_time) ==" "the build failed")
fi

echo "== build-asan =="
stage_start=$SECONDS
# Unoptimised: the sanitizers check just as well, and the build takes half
# the time of an optimised one.
if cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DDRAVIK_SANITIZE=ON -DDRAVIK_APP=OFF -DDRAVIK_BENCH=OFF && cmake --build build-asan; then
    run_ctest build-asan || failed+=("tests in build-asan/")
else
    failed+=("build in build-asan/")
    summary+=("== build-asan $(stage_time) ==" "the build failed")
fi

if [[ -f fuzz/run.sh ]]; then
    echo "== fuzz =="
    stage_start=$SECONDS
    if bash fuzz/run.sh 60; then
        summary=("== fuzz $(stage_time) ==" "fuzzing found nothing" "${summary[@]}")
    else
        failed+=("fuzzing")
        summary=("== fuzz $(stage_time) ==" "fuzzing FAILED" "${summary[@]}")
    fi
fi
rm -rf "$logs"

echo
echo "==== Summary ===="
if ((${#failed[@]})); then
    printf 'FAILED: %s\n' "${failed[@]}"
fi
printf '%s\n' "${summary[@]}"
((${#failed[@]} == 0))
