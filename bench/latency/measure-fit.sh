#!/usr/bin/env bash
# Input-to-screen latency of the real editor at Zoom to Fit: opens the view
# scene (bench/ViewScene.h) as measure.sh does, shows the whole drawing
# (View > Zoom to Fit), then measures clicks, a rubber band, a drag, a
# nudge, undo and a zoom step with the wheel, each several times.
#
#   DISPLAY=:12 bash bench/latency/measure-fit.sh [BUILD-DIR] [ROUNDS] [SIZES...]
set -euo pipefail

build=${1:-build}
rounds=${2:-5}
shift $(($# > 2 ? 2 : $#)) || true
sizes=("$@")
((${#sizes[@]})) || sizes=(100000)

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# The canvas's width on the screen: from the origin along its row to the
# grey beyond the canvas.
canvas_pixels() {
    local shot=$work/fit.png
    window_shot "$window" "$shot"
    convert "$shot" -crop "2000x1+$ox+$((oy + 2))" txt:- | awk -F'[,:]' '/#A0A0A0/ && !found { print $1; found = 1 }'
}

# One round, at drawing units (x, y) shown at zoom (pixels per 1000 units).
scenario() {
    local per=$1
    at() { echo "$((ox + $1 * per / 1000)) $((oy + $2 * per / 1000))"; }
    echo "click click-select $(at 3000 3000)"
    echo "click click-select $(at 1200 2600)"
    echo "click click-select $(at 3000 3000)"
    # Ctrl held: a drag over elements starts a rubber band.
    echo "keydown Control_L"
    echo "move $(at 2200 2200)"
    echo "press"
    echo "move $(at 2600 2600)"
    echo "move $(at 3000 3100)"
    echo "up rubber-band-release"
    echo "keyup Control_L"
    # The element at (3300, 1500) dragged (the press selects it), nudged,
    # both undone.
    echo "move $(at 3300 1500)"
    echo "press"
    echo "move $(at 3400 1560)"
    echo "move $(at 3600 1700)"
    echo "up drag-release"
    echo "key arrow-nudge Right"
    echo "keydown Control_L"
    echo "key undo z"
    echo "key undo z"
    # Ctrl and the wheel: a zoom step in about the pointer, and out again.
    echo "move $(at 2000 2000)"
    echo "wheel zoom-step up"
    echo "wheel zoom-step down"
    echo "keyup Control_L"
}

for size in "${sizes[@]}"; do
    open_scene "$size"
    # View > Zoom to Fit, until the canvas shows whole (grey beside it).
    width=
    for _ in 1 2 3 4 5; do
        xdotool windowfocus --sync "$window"
        sleep 0.5
        xdotool key alt+v
        sleep 0.5
        xdotool key f
        sleep 3 # the overview is painted
        read -r ox oy < <(find_origin "$window")
        width=$(canvas_pixels)
        [[ $width =~ ^[0-9]+$ ]] && ((width > 100)) && break
        width=
    done
    [[ -n $width ]] || { echo "Zoom to Fit did not show the canvas" >&2; exit 1; }
    per=$((width * 1000 / 4096))
    canvas_right=$((ox + width))
    results=$work/results$size.txt
    : >"$results"
    for _ in $(seq "$rounds"); do
        scenario "$per" | "$latency" "scene$size" "$canvas_right" >>"$results"
    done
    kill "$pid" && wait "$pid" 2>/dev/null || true
    echo "== $size elements at Zoom to Fit, $width pixels for the canvas (best / median of $rounds rounds, ms) =="
    print_results "$results"
done
