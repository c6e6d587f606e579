#!/usr/bin/env bash
# The Windows window under Wine on a virtual X screen, as the Qt window is
# tested under Xvfb: it opens with a client area of 396 x 295 showing the
# renderer's picture; the scroll bars' own keys and clicks, F5 and a pasted
# recipe give the renderer's replay; Ctrl+C's recipe renders to the screen's
# picture; a bad recipe shows a box and exits 2.
#   wine_window_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW
# Wine's prefix and settings come from the environment (cross-windows.sh).
set -euo pipefail
orvenit=$1 render=$2 close_window=$3

for tool in wine xvfb-run xauth xdotool xwininfo import compare xclip; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash "$0" "$@"
fi

# A Wine server left from earlier runs without this display keeps its
# desktop elsewhere and no window would show here: start afresh, with one
# server for every program this test starts (a program started while the
# last one's server shuts down can lose its connection).
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p

work=$(mktemp -d)
pid=
# Wine's own helpers (its desktop, its services) end with the prefix's
# server, before the X server goes.
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../x11/window_helpers.sh"

# start_window ARGS...: starts the program, sets wid and the client area's
# x, y, w, h (without a window manager Wine's X window is the client area).
start_window() {
    wine "$orvenit" "$@" &
    pid=$!
    # Wine's first window on a new display starts its desktop process too:
    # up to a minute on a busy machine.
    wait_for_window 600
    read_geometry
}

# same_as_render RENDER-ARGS...: the picture control at (5, 30) shows the
# renderer's picture.
same_as_render() {
    "$render" "$@" -o "$work/expected.png"
    screen_shows 5 30 256 "$work/expected.png" "orvenit-render $*"
}

start_window
[ "$(xdotool getwindowname "$wid")" = "Orvenit / Klíčok" ] || fail "title is '$(xdotool getwindowname "$wid")'"
[ "${w}x$h" = "396x295" ] || fail "client area ${w}x$h"
same_as_render

xdotool windowfocus --sync "$wid"
xdotool key Right Right      # the height slider has the focus: 10 -> 12
xdotool key Next Prior       # a page is one step: 13, then 12
xdotool key Tab End          # linearity to its end: 20
xdotool key Left Home        # Home at the start after a step: 19, then -20
click 383 143                # the right arrow of the length slider: 2 -> 3
click 300 183                # the track left of the sub-linearity thumb: 0 -> -1
moves=(--move vyska=11 --move vyska=12 --move vyska=13 --move vyska=12 --move linearita=20 --move linearita=19
       --move linearita=-20 --move dlzka=3 --move sub=-1)
same_as_render "${moves[@]}"
xdotool key F5               # the same values, new random branches
same_as_render "${moves[@]}" --again

# A recipe pasted from the clipboard.
printf 'orv1.v20.l-7.d40.s90.r12345.f0' | xclip -selection clipboard
xdotool key ctrl+v
same_as_render --recipe orv1.v20.l-7.d40.s90.r12345.f0

# The thumb dragged to the end of its track: each position on the way draws a
# picture, so the recipe Ctrl+C copies tells how many; it must be at 180 and
# render to the screen's picture.
thumb=$((275 + 16 + 68 * (90 + 140) / 320 + 8))
xdotool mousemove --sync $((x + thumb)) $((y + 183)) mousedown 1
for to in 20 45 70; do
    sleep 0.2
    xdotool mousemove --sync $((x + thumb + to)) $((y + 183))
done
sleep 0.2
xdotool mouseup 1
xdotool key ctrl+c
recipe=$(clipboard_recipe)
case "$recipe" in *.s180.*) ;; *) fail "the dragged thumb did not reach 180: $recipe" ;; esac
same_as_render --recipe "$recipe"
close_and_expect_zero

# A bad recipe: one line on standard error, an error box, exit status 2 and no
# window.
refuses_bad_recipe 600 wine "$orvenit" --recipe bogus
echo "Windows window under Wine: passed"
