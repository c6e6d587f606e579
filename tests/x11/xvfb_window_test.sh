#!/usr/bin/env bash
# The real program in a real X window: started under Xvfb, driven with real
# key presses and clicks through xdotool, its screen compared pixel for pixel
# with orvenit-render for the same steps, then closed like a user closes it.
set -euo pipefail
orvenit=$1 render=$2 close_window=$3

# Without the tools there is no X window to drive: say so and skip (77).
for tool in xvfb-run xauth xdotool xwininfo import compare; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (bash scripts/setup.sh test installs it)"; exit 77; }
done
[ -n "$close_window" ] || { echo "SKIPPED: close-window was not built (libX11 headers missing)"; exit 77; }

if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM

work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Arguments, the toolkit's own included, are ignored.
"$orvenit" --bogus -platform offscreen &
pid=$!

wid=
for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Orvenit / ' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared"
sleep 0.5

title=$(xdotool getwindowname "$wid")
[ "$title" = "Orvenit / Klíčok" ] || fail "title is '$title'"
info=$(xwininfo -id "$wid")
x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
w=$(awk '/Width:/ {print $2}' <<<"$info")
h=$(awk '/Height:/ {print $2}' <<<"$info")
[ "$x,$y,${w}x$h" = "269,126,396x295" ] || fail "window at $x,$y size ${w}x$h"

# The picture control lies at (5, 30) in the window. The screen is read again
# for a few seconds, so a slow repaint is waited for rather than reported.
same_as_render() {
    "$render" "$@" -o "$work/expected.png"
    local diff=""
    for _ in $(seq 25); do
        sleep 0.2
        import -window root -crop "256x256+$((x + 5))+$((y + 30))" +repage "$work/screen.png"
        diff=$(compare -metric AE "$work/screen.png" "$work/expected.png" null: 2>&1 || true)
        [ "$diff" = "0" ] && return 0
    done
    fail "screen differs from orvenit-render $* in $diff pixels"
}

same_as_render

click() {  # a point in window coordinates
    xdotool mousemove --sync $((x + $1)) $((y + $2))
    xdotool click 1
}

xdotool windowfocus --sync "$wid"
xdotool key Right Right      # the height slider has the focus: 10 -> 12
xdotool key Tab End          # linearity to its end: 20
xdotool key Left Home        # Home at the start after a step: -19, then -20
click 383 143                # the right arrow of the length slider: 2 -> 3
click 300 183                # the track left of the sub-linearity thumb: 0 -> -1
same_as_render --move vyska=11 --move vyska=12 --move linearita=20 --move linearita=19 \
    --move linearita=-20 --move dlzka=3 --move sub=-1

"$close_window" "$wid"
status=0
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status after closing the window"
echo "1 passed, 0 failed"
