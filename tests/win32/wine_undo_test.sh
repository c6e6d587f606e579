#!/usr/bin/env bash
# Undo and redo in the Windows window under Wine on a virtual X screen, as in
# the Qt window (tests/x11/xvfb_undo_test.sh): Right, F5, F5 and Ctrl+Z show
# the picture after Right, F5; three undos the first picture; Ctrl+Shift+Z
# and Ctrl+Y go forward, whichever slider has the focus; a new step drops
# what lay ahead; a thumb dragged with the mouse, however many pictures it
# draws, is one step. Each picture against orvenit-render's replay.
#   wine_undo_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW
# Wine's prefix and settings come from the environment (cross-windows.sh).
set -euo pipefail
orvenit=$1 render=$2 close_window=$3

for tool in wine xvfb-run xauth xdotool xwininfo import compare xclip; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" bash "$0" "$@"
fi

# A server of this display's own, for every program the test starts (see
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
# As designed: 96 dpi, no magnification remembered.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 ||
    fail "cannot set LogPixels to 96"
wine reg delete 'HKCU\Software\Orvenit' /f >/dev/null 2>&1 || true

# choose_in_menu N: the picture's menu by Shift+F10, its Nth item by the
# arrow keys and Enter, once the menu stands over the picture (its middle no
# longer shows the picture last compared).
choose_in_menu() {
    local diff=0
    xdotool key shift+F10
    for _ in $(seq 100); do
        import -window root -crop "256x256+$((x + 5))+$((y + 30))" +repage "$work/screen.png"
        diff=$(compare -metric AE "$work/screen.png" "$work/expected.png" null: 2>&1 || true)
        [ "$diff" != 0 ] && break
        sleep 0.1
    done
    [ "$diff" != 0 ] || fail "the picture's menu did not open"
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
}

shows() {
    "$render" "$@" -o "$work/expected.png"
    screen_shows 5 30 256 "$work/expected.png" "orvenit-render $*"
}

wine "$orvenit" &
pid=$!
# Wine's first window on a new display starts its desktop process too.
wait_for_window 600
read_geometry
xdotool windowfocus --sync "$wid"

shows
xdotool key Right F5 F5
shows --move vyska=11 --again --again
xdotool key ctrl+z
shows --move vyska=11 --again
xdotool key ctrl+z ctrl+z
shows  # the first picture, with its black frame
xdotool key ctrl+z  # nothing before the start
shows
xdotool key ctrl+shift+z
shows --move vyska=11
xdotool key ctrl+y ctrl+y
shows --move vyska=11 --again --again
xdotool key ctrl+y  # nothing after the end
shows --move vyska=11 --again --again

# With another slider focused, undo, and a new step there drops what lay ahead.
xdotool key Tab ctrl+z
shows --move vyska=11 --again
xdotool key Right
shows --move vyska=11 --again --move linearita=6
xdotool key ctrl+y ctrl+z
shows --move vyska=11 --again

# The length slider's thumb (at 2 of -50..100) dragged 45 pixels right: many
# pictures, one step.
thumb=$((275 + 16 + 68 * (2 + 50) / 150 + 8))
xdotool mousemove --sync $((x + thumb)) $((y + 143)) mousedown 1
for to in 15 30 45; do
    sleep 0.2
    xdotool mousemove --sync $((x + thumb + to)) $((y + 143))
done
sleep 0.2
xdotool mouseup 1
xdotool key ctrl+c
dragged=$(clipboard_recipe)
case "$dragged" in
    orv1.v11.l5.d*) length=${dragged#orv1.v11.l5.d}; length=${length%%.*} ;;
    *) fail "after the drag the recipe is $dragged" ;;
esac
[ "$length" -ge 40 ] || fail "the drag moved the length only to $length"
shows --recipe "$dragged"
xdotool key ctrl+z
shows --move vyska=11 --again
xdotool key ctrl+y
shows --recipe "$dragged"
echo "a drag to length $length was one step"


# "Späť" and "Znova" in the picture's menu, after "Nová variácia".
choose_in_menu 2
shows --move vyska=11 --again
choose_in_menu 3
shows --recipe "$dragged"

# A key held on the focused slider: its auto-repeat passes many values, and
# is one step from the press to the release.
xdotool keydown Left
sleep 1.5
xdotool keyup Left
xdotool key ctrl+c
held=$dragged
for _ in $(seq 50); do
    held=$(clipboard_recipe )
    [ "$held" != "$dragged" ] && break
    sleep 0.1
done
moved=$(awk -v a="$dragged" -v b="$held" 'BEGIN {
    n = split(a, x, "."); split(b, y, "."); d = 0
    for (i = 2; i <= 5; ++i) { u = substr(x[i], 2) - substr(y[i], 2); d += u < 0 ? -u : u }
    print d }')
[ "$moved" -ge 3 ] || fail "a held Left moved $dragged only to $held"
shows --recipe "$held"
xdotool key ctrl+z
shows --recipe "$dragged"
echo "a held key, $moved values, was one step"

close_and_expect_zero

# Started with a recipe, that picture is the first: Ctrl+Z does nothing, so
# the Right after it moves the height on from the recipe's.
start=orv1.v20.l-7.d40.s90.r12345.f0
wine "$orvenit" --recipe "$start" &
pid=$!
wait_for_window 300
sleep 0.5
read_geometry
xdotool windowfocus --sync "$wid"
shows --recipe "$start"
xdotool key ctrl+z Right
shows --recipe "$start" --move vyska=21
close_and_expect_zero
echo "Windows window's undo under Wine: passed"
