#!/bin/sh
# Smoke run of the real editor under a virtual X display: opens a drawing
# given on the command line, previews it (--preview-and-screenshot waits
# for the preview page to load, saves a picture of the main window and
# quits), and checks that the picture exists and shows something in the
# preview pane.
#
#   smoke.sh DRAVIK MAKE_SMOKE_DRAWING OUTPUT_FOLDER
set -eu

dravik=$1
make_drawing=$2
out=$3

mkdir -p "$out"
drawing="$out/smoke.dkd"
shot="$out/screenshot.png"
rm -f "$shot"

# The run keeps nothing of the user's: settings, caches, run-time files.
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data" XDG_CACHE_HOME="$out/cache"
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

QT_QPA_PLATFORM=offscreen "$make_drawing" "$drawing"

run_editor() {
    timeout 120 "$dravik" --preview-and-screenshot="$shot" "$drawing"
}

if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24" timeout 120 "$dravik" --preview-and-screenshot="$shot" "$drawing"
else
    display=99
    while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.5
    done
    DISPLAY=":$display" run_editor
fi

test -s "$shot" || { echo "no screenshot written" >&2; exit 1; }
signature=$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || { echo "the screenshot is not a PNG file" >&2; exit 1; }

if command -v convert >/dev/null 2>&1 && command -v identify >/dev/null 2>&1; then
    colours=$(convert "$shot" -format %k info:)
    [ "$colours" -ge 50 ] || { echo "the screenshot is nearly blank ($colours colours)" >&2; exit 1; }
    # The preview pane is the right half of the maximized document window:
    # a band through its middle must show the drawing's colours.
    set -- $(identify -format "%w %h" "$shot")
    width=$1 height=$2
    band=$(convert "$shot" -crop "$((width * 30 / 100))x$((height * 40 / 100))+$((width * 60 / 100))+$((height * 20 / 100))" \
        +repage -format %k info:)
    [ "$band" -ge 8 ] || { echo "the preview pane looks empty ($band colours)" >&2; exit 1; }
    echo "screenshot $shot: ${width}x${height}, $colours colours, preview band $band colours"
else
    echo "screenshot $shot written (no ImageMagick to look inside it)"
fi
