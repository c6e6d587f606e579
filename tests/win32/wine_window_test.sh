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
fail() { echo "FAIL: $*" >&2; exit 1; }

# start_window ARGS...: starts the program, sets wid and the client area's
# x, y, w, h (without a window manager Wine's X window is the client area).
start_window() {
    wine "$orvenit" "$@" &
    pid=$!
    wid=
    # Wine's first window on a new display starts its desktop process too:
    # up to a minute on a busy machine.
    for _ in $(seq 600); do
        wid=$(xdotool search --onlyvisible --name '^Orvenit / ' 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || fail "no window appeared"
    local info
    info=$(xwininfo -id "$wid")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
}

close_and_expect_zero() {
    "$close_window" "$wid"
    local status=0
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
}

# same_as_render RENDER-ARGS...: the picture control at (5, 30) shows the
# renderer's picture; a slow repaint is waited for rather than reported.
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

click() {  # a point in client coordinates
    xdotool mousemove --sync $((x + $1)) $((y + $2))
    xdotool click 1
}

# The recipe on the clipboard, asked a few times: the window owns the
# clipboard only once it has handled the key.
clipboard_recipe() {
    local recipe=
    for _ in $(seq 25); do
        recipe=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
        case "$recipe" in orv1.*) echo "$recipe"; return 0 ;; esac
        sleep 0.2
    done
    fail "no recipe on the clipboard: '$recipe'"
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
wine "$orvenit" --recipe bogus 2>"$work/err" &
pid=$!
box=
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    [ -z "$(xdotool search --onlyvisible --name '^Orvenit / ' 2>/dev/null || true)" ] || fail "a bad recipe opened the window"
    shown=$(xdotool search --onlyvisible --name '^Orvenit$' 2>/dev/null | head -n 1 || true)
    if [ -n "$shown" ]; then
        box=$shown
        "$close_window" "$box"
    fi
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    fail "the error box for a bad recipe did not close"
fi
status=0
wait "$pid" || status=$?
pid=
[ -n "$box" ] || fail "a bad recipe showed no error box"
[ "$status" -eq 2 ] || fail "exit status $status for a bad recipe"
grep -qx "orvenit: --recipe: recipe 'bogus': does not start with orv1." "$work/err" ||
    fail "for a bad recipe: $(cat "$work/err")"
echo "Windows window under Wine: passed"
