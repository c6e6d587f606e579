#!/usr/bin/env bash
# Opening a picture in the Windows window under Wine on a virtual X screen,
# as tests/x11/xvfb_open_test.sh does for the Qt window: a PNG, SVG or GIF
# the Linux renderer wrote, named on the command line or chosen with Ctrl+O
# in the common open dialog (its name typed, then Enter), or dropped onto the
# window as a file manager drops it (XDND, which Wine hands on as
# WM_DROPFILES), shows the renderer's picture pixel for pixel; a file that
# gives no picture gets one box and changes nothing, and on the command line
# also its line on standard error and exit status 2.
#   wine_open_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW DROP-FILE
# Wine's prefix and settings come from the environment (cross-windows.sh).
set -euo pipefail
orvenit=$1 render=$2 close_window=$3 drop_file=$4

for tool in wine winepath xvfb-run xauth xdotool xwininfo import compare; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" bash "$0" "$@"
fi

# One Wine server of this display for every program the test starts (see
# wine_window_test.sh).
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../window_helpers.sh"

start_window() {
    wine "$orvenit" "$@" &
    pid=$!
    # Wine's first window on a new display starts its desktop process too.
    wait_for_window 600
    read_geometry
}

same_as_render() {
    "$render" "$@" -o "$work/expected.png"
    screen_shows 5 30 256 "$work/expected.png" "orvenit-render $*"
}

# wait_for_named NAME: sets found to the visible window named exactly NAME.
wait_for_named() {
    found=
    for _ in $(seq 300); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && return 0
        sleep 0.1
    done
    fail "no window named '$1' appeared"
}

# close_box: the error box closes as a user closes it, and is gone before
# anything else happens.
close_box() {
    wait_for_named Orvenit
    "$close_window" "$found"
    for _ in $(seq 300); do
        [ -z "$(xdotool search --onlyvisible --name '^Orvenit$' 2>/dev/null || true)" ] && return 0
        sleep 0.1
    done
    fail "the error box did not close"
}

# open_with_ctrl_o FILE: Ctrl+O, the file's Windows name typed into the
# dialog's name field (which has the focus), Enter.
open_with_ctrl_o() {
    xdotool windowfocus --sync "$wid"
    xdotool key ctrl+o
    wait_for_named 'Otvoriť obrázok'
    xdotool windowfocus --sync "$found"
    xdotool type --delay 20 "$(winepath -w "$1")"
    xdotool key Return
}

recipe=orv1.v20.l-7.d40.s90.r12345.f0
"$render" --recipe "$recipe" -o "$work/a.png"
"$render" --recipe orv1.v3.l-20.d100.s-140.r7.f0 -o "$work/b.svg"
"$render" --vyska 25 --sweep dlzka=-50..100/50 -o "$work/film.gif"

# On the command line, as "Open with" passes it: the file's Windows name.
start_window "$(winepath -w "$work/a.png")"
same_as_render --recipe "$recipe"
xdotool windowfocus --sync "$wid"
xdotool key Right            # the height slider has the focus: 20 -> 21
same_as_render --recipe "$recipe" --move vyska=21
close_and_expect_zero
start_window "$(winepath -w "$work/film.gif")"
same_as_render --vyska 25 --move dlzka=-50
close_and_expect_zero

# A sheet of the grid of variations: the picture it was made from, and its
# grid over it, the same nine; 4 picks the fourth, one step after the start.
"$render" --recipe "$recipe" --variations 9 -o "$work/sheet.png"
start_window "$(winepath -w "$work/sheet.png")"
sheet_grid=
for _ in $(seq 100); do
    sheet_grid=$(xdotool search --onlyvisible --name '^Variácie$' 2>/dev/null | head -n 1 || true)
    [ -n "$sheet_grid" ] && break
    sleep 0.1
done
[ -n "$sheet_grid" ] || fail "a sheet of variations opened no grid"
xdotool windowfocus --sync "$sheet_grid"
sleep 0.3
xdotool key 4
same_as_render --recipe "$recipe" --again --again --again --again
xdotool windowfocus --sync "$wid"
xdotool key ctrl+z ctrl+z    # back to the sheet's picture, and no further
same_as_render --recipe "$recipe"
close_and_expect_zero

# Ctrl+O, in the window the command line opened.
start_window "$(winepath -w "$work/b.svg")"
same_as_render --recipe orv1.v3.l-20.d100.s-140.r7.f0
open_with_ctrl_o "$work/a.png"
same_as_render --recipe "$recipe"

# A file dropped onto the picture.
"$drop_file" "$wid" 100 100 "$work/film.gif" || fail "the window did not take a dropped file"
same_as_render --vyska 25 --move dlzka=-50
"$drop_file" "$wid" 100 100 "$work/a.png" || fail "the window did not take a dropped file"
same_as_render --recipe "$recipe"

# A file that gives no picture, chosen or dropped: one box, and nothing
# changes.
printf 'not a picture\n' >"$work/notes.txt"
open_with_ctrl_o "$work/notes.txt"
close_box
"$drop_file" "$wid" 100 100 "$work/notes.txt" || fail "the window did not take a dropped file"
close_box
same_as_render --recipe "$recipe"
xdotool windowfocus --sync "$wid"
xdotool key Left             # still at 20: 20 -> 19
same_as_render --recipe "$recipe" --move vyska=19
close_and_expect_zero

# On the command line: its line on standard error, the box, exit status 2.
head -c 60 "$work/a.png" >"$work/truncated.png"
refuses_argument 600 "orvenit: cannot read a recipe from '*truncated.png': *" wine "$orvenit" "$(winepath -w "$work/truncated.png")"
refuses_argument 600 "orvenit: '*notes.txt' is not a picture Orvenit wrote: *" wine "$orvenit" "$(winepath -w "$work/notes.txt")"
echo "Opening pictures in the Windows window under Wine: passed"
