#!/usr/bin/env bash
# Input-to-screen latency of the real editor: for each drawing size, opens
# the view scene (bench/ViewScene.h) in dravik on the X display $DISPLAY
# (an Xvfb, say "Xvfb :12 -screen 0 1280x1024x24"), then measures each
# action of the table several times with dravik_latency (XTEST input, DAMAGE
# on the window) and prints the best and the median of each.
#
#   DISPLAY=:12 bash bench/latency/measure.sh [BUILD-DIR] [ROUNDS] [SIZES...]
set -euo pipefail

build=${1:-build}
rounds=${2:-5}
shift $(($# > 2 ? 2 : $#)) || true
sizes=("$@")
((${#sizes[@]})) || sizes=(1000 10000 100000)

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# One round of the actions, in view coordinates offset by the origin.
scenario() {
    local ox=$1 oy=$2
    at() { echo "$(($1 + ox)) $(($2 + oy))"; }
    # Click-select: two cells of the cluster in turn (cells are 8 units on a
    # pitch of 12 from (10, 10)).
    echo "click click-select $(at 14 14)"
    echo "click click-select $(at 254 74)"
    echo "click click-select $(at 14 14)"
    # Rubber band from the empty corner around 10 x 10 cells.
    echo "move $(at 4 4)"
    echo "press"
    echo "move $(at 60 60)"
    echo "move $(at 128 128)"
    echo "up rubber-band-release"
    # Drag a cell by its body; its connector follows. The two undos take
    # the nudge and the drag back, so every round starts alike.
    echo "move $(at 254 74)"
    echo "press"
    echo "move $(at 262 80)"
    echo "move $(at 274 90)"
    echo "up drag-release"
    echo "key arrow-nudge Right"
    echo "keydown Control_L"
    echo "key undo z"
    echo "key undo z"
    echo "keyup Control_L"
    echo "wheel wheel-notch down"
    echo "wheel wheel-notch up"
}

for size in "${sizes[@]}"; do
    open_scene "$size"
    results=$work/results$size.txt
    : >"$results"
    for _ in $(seq "$rounds"); do
        scenario "$ox" "$oy" | "$latency" "scene$size" "$canvas_right" >>"$results"
    done
    kill "$pid" && wait "$pid" 2>/dev/null || true
    echo "== $size elements (best / median of $rounds rounds, ms) =="
    print_results "$results"
done
