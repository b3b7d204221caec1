# Sourced by the latency scripts: a private folder for the run (settings,
# caches, run-time files), and the editor opened on the view scene.
#
# Needs: build (the build folder).
# Sets: dravik, latency, make_scene, work; open_scene sets scene, pid,
# window, ox, oy and canvas_right.

dravik=$build/app/dravik
latency=$build/bench/dravik_latency
make_scene=$build/bench/dravik_make_view_scene
work=$(mktemp -d)
pid=
# The editor goes with the run, however it ends.
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# The view's origin (logical 0, 0) in window coordinates: the first pixel of
# the drawing's background colour, which the clear cluster area shows.
find_origin() {
    local window=$1 shot=$work/shot.png
    window_shot "$window" "$shot"
    convert "$shot" -crop 300x300+0+0 txt:- | grep -m1 '#FFFFF0' | sed -E 's/^([0-9]+),([0-9]+):.*/\1 \2/'
}

# A picture of window $1 into file $2, cut from the screen's (a capture of
# the window itself can come out black while its panes are windows of their
# own).
window_shot() {
    local x y w h
    eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/&/p' | tr 'A-Z' 'a-z')"
    import -window root -crop "${width}x${height}+${x}+${y}" +repage "$2"
}

# The largest window named $1: the main window, not the leader or other
# windows the toolkit names alike.
main_window() {
    local best= area=0 id w h
    for id in $(xdotool search --name "$1" 2>/dev/null || true); do
        read -r w h < <(xdotool getwindowgeometry --shell "$id" | awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }')
        if ((w * h > area)); then
            area=$((w * h))
            best=$id
        fi
    done
    echo "$best"
}

# Makes the scene of $1 elements, opens it in the editor and waits for its
# window and first paint.
open_scene() {
    local size=$1
    scene=$work/scene$size.dkd
    QT_QPA_PLATFORM=offscreen "$make_scene" "$size" "$scene"
    "$dravik" "$scene" >"$work/dravik.log" 2>&1 &
    pid=$!
    window=
    for _ in $(seq 60); do
        window=$(main_window "scene$size")
        [[ -n $window ]] && break
        sleep 0.5
    done
    [[ -n $window ]] || { echo "no window for $size elements" >&2; kill "$pid"; exit 1; }
    sleep 4 # the splash screen and the first paint
    read -r ox oy < <(find_origin "$window")
    # The drawing's pane is 500 pixels wide at first, and wider in a larger
    # window: what changes from there on is the preview's pane, which
    # follows each change by itself a moment later and is not timed.
    canvas_right=$((ox + 500))
}

# Each action's figures in $1 as best and median; an action that changed
# nothing on the screen counts as missing.
print_results() {
    sort -k1,1 -k2,2g "$1" | awk '
        function flush() { if (name != "") printf "%-22s best %8s  median %8s  (%d of %d changed the screen)\n", name, n ? v[1] : "-", n ? v[int((n + 1) / 2)] : "-", n, total }
        $1 != name { flush(); name = $1; n = 0; total = 0 }
        { total++; if ($2 != "no-change") v[++n] = $2 }
        END { flush() }'
}
