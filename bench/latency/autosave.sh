#!/usr/bin/env bash
# The editor's answer to input while it keeps a drawing for recovery: on the
# view scene of 100,000 elements, each round nudges an element (a change;
# its recovery file is begun 2 s later and made in pieces), then turns the
# wheel one notch at a time, once long before the file is begun and once at
# each of several moments while it is being made, in turn. The wheel's
# input-to-screen time is printed for each (best and median of the rounds):
# what the file costs the user is the difference.
#
#   DISPLAY=:12 bash bench/latency/autosave.sh [BUILD-DIR] [ROUNDS] [SIZE]
set -euo pipefail

build=${1:-build}
rounds=${2:-8}
size=${3:-100000}

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
open_scene "$size"

# Seconds after the nudge at which the wheel turns: before the file, then
# while it is made (it is begun at 2 s).
moments=(1.0 2.02 2.06 2.10 2.14 2.18)
results=$work/results.txt
: >"$results"
for round in $(seq "$rounds"); do
    for moment in "${moments[@]}"; do
        {
            # Select a cluster cell and nudge it: the drawing has changed.
            echo "click select $((14 + ox)) $((14 + oy))"
            echo "key nudge $([[ $((round % 2)) == 0 ]] && echo Right || echo Left)"
            # The lines are read as the measurements before them end; the
            # nudge comes about 0.26 s after the start (the click's wait
            # for a quiet screen), so the wheel at the moment wanted.
            sleep "$(awk -v m="$moment" 'BEGIN { print m + 0.26 }')"
            echo "wheel wheel-at-${moment}s down"
            echo "wheel back up"
            # Let the file be written before the next change.
            sleep 1.5
        } | "$latency" "scene$size" "$canvas_right" | grep '^wheel-at' >>"$results"
    done
done
kill "$pid" && wait "$pid" 2>/dev/null || true
echo "== wheel notch on $size elements, after a change (best / median of $rounds rounds, ms) =="
sort -k1,1 -k2,2g "$results" | awk '
    function flush() { if (name != "") printf "%-20s best %8s  median %8s  worst %8s  (%d of %d changed the screen)\n", name, n ? v[1] : "-", n ? v[int((n + 1) / 2)] : "-", n ? v[n] : "-", n, total }
    $1 != name { flush(); name = $1; n = 0; total = 0 }
    { total++; if ($2 != "no-change") v[++n] = $2 }
    END { flush() }'
