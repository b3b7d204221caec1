#!/usr/bin/env bash
# Fuzzes the drawing and stencil loader, the SVG writer (checked with an XML
# parser) and the painting surface for SECONDS seconds.
#   bash fuzz/run.sh SECONDS [BUILD_DIR]
# Configures and builds the fuzz build with clang++ when needed (BUILD_DIR,
# default build-fuzz beside this folder), writes the seed corpus into a
# temporary folder and runs the fuzzer on it. Exits non-zero when the fuzzer
# finds something; the input that did it is kept in BUILD_DIR/fuzz-findings.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [BUILD_DIR]" >&2
  exit 2
fi
seconds=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${2:-$root/build-fuzz}

if [[ ! -f $build/CMakeCache.txt ]]; then
  generator=()
  if command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
    -DDRAVIK_FUZZ=ON -DDRAVIK_APP=OFF -DDRAVIK_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
elif ! grep -q '^DRAVIK_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "$build is not a fuzz build (DRAVIK_FUZZ is off there)" >&2
  exit 2
fi
cmake --build "$build" --target dravik_load_fuzzer dravik_make_seeds --parallel "${FUZZ_JOBS:-4}"

corpus=$(mktemp -d "${TMPDIR:-/tmp}/dravik-corpus.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
"$build/fuzz/dravik_make_seeds" "$corpus"

# The font libraries' caches look like leaks to the leak checker.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

findings=$build/fuzz-findings
mkdir -p "$findings"
status=0
"$build/fuzz/dravik_load_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
  -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" || status=$?
if [[ $status -ne 0 ]]; then
  echo "fuzz/run.sh: the fuzzer found a failure (exit $status); inputs in $findings" >&2
fi
exit "$status"
