#!/usr/bin/env bash
# The real program in a real X window: started under Xvfb, driven with real
# key presses and clicks through xdotool, its screen compared pixel for pixel
# with orvenit-render for the same steps, then closed like a user closes it.
# A new variation (F5) and the recipe copied to the clipboard (Ctrl+C) give
# the renderer's picture too, and so does a recipe on the command line; a bad
# one is refused with one line, an error box and exit status 2.
# Then the window on screens of other densities (Xft.dpi), where it keeps its
# place, scales by the text-height rule and shows the picture at a whole
# magnification.
set -euo pipefail
orvenit=$1 render=$2 close_window=$3

# Without the tools there is no X window to drive: say so and skip (77).
for tool in xvfb-run xauth xdotool xwininfo xprop xrdb import compare xclip; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (bash scripts/setup.sh test installs it)"; exit 77; }
done
[ -n "$close_window" ] || { echo "SKIPPED: close-window was not built (libX11 headers missing)"; exit 77; }

if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    # -noreset keeps the resources set with xrdb between the programs' starts.
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96 -noreset" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# A desktop session has one; without it the toolkit adds a warning line to the
# program's standard error.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*" >&2; exit 1; }

# start_window ARGS...: starts the program, sets wid and x, y, w, h.
start_window() {
    "$orvenit" "$@" &
    pid=$!
    wid=
    for _ in $(seq 100); do
        wid=$(xdotool search --onlyvisible --name '^Orvenit / ' 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || fail "no window appeared"
    sleep 0.5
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

# same_as_render LEFT TOP MAGNIFICATION RENDER-ARGS...: the picture control at
# (LEFT, TOP) in the window shows the renderer's picture, magnified. The
# screen is read again for a few seconds, so a slow repaint is waited for
# rather than reported.
same_as_render() {
    local left=$1 top=$2 m=$3
    shift 3
    "$render" "$@" --scale "$m" -o "$work/expected.png"
    local size=$((256 * m)) diff=""
    for _ in $(seq 25); do
        sleep 0.2
        import -window root -crop "${size}x${size}+$((x + left))+$((y + top))" +repage "$work/screen.png"
        diff=$(compare -metric AE "$work/screen.png" "$work/expected.png" null: 2>&1 || true)
        [ "$diff" = "0" ] && return 0
    done
    fail "screen differs from orvenit-render $* --scale $m in $diff pixels"
}

# Arguments, the toolkit's own included, are ignored.
start_window --bogus -platform offscreen
title=$(xdotool getwindowname "$wid")
[ "$title" = "Orvenit / Klíčok" ] || fail "title is '$title'"
[ "$x,$y,${w}x$h" = "269,126,396x295" ] || fail "window at $x,$y size ${w}x$h"
# A fixed border: move, minimise and close (0x2c), border, title, menu and
# minimise button (0x3a); no resizing, no maximising.
hints=$(xprop -id "$wid" _MOTIF_WM_HINTS)
[ "$hints" = "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x2c, 0x3a, 0x0, 0x0" ] || fail "window manager hints: $hints"

same_as_render 5 30 1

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
moves=(--move vyska=11 --move vyska=12 --move linearita=20 --move linearita=19 --move linearita=-20
       --move dlzka=3 --move sub=-1)
same_as_render 5 30 1 "${moves[@]}"
xdotool key F5               # the same values, new random branches
same_as_render 5 30 1 "${moves[@]}" --again

# The recipe copied with the picture gives the picture back. The window owns
# the clipboard only once it has handled the key, so it is asked a few times;
# each question has its deadline.
xdotool key ctrl+c
recipe=
for _ in $(seq 25); do
    recipe=$(timeout 5 xclip -selection clipboard -o -t text/plain 2>/dev/null || true)
    case "$recipe" in orv1.*) break ;; esac
    sleep 0.2
done
case "$recipe" in orv1.*) ;; *) fail "no recipe on the clipboard after Ctrl+C: '$recipe'" ;; esac
same_as_render 5 30 1 --recipe "$recipe"
close_and_expect_zero

# A recipe on the command line opens the window with its picture.
start_window --recipe orv1.v20.l-7.d40.s90.r12345.f0
same_as_render 5 30 1 --recipe orv1.v20.l-7.d40.s90.r12345.f0
close_and_expect_zero

# A bad recipe: one line on standard error, an error box, exit status 2 and no
# window. The box is closed as a user closes it as soon as it shows; if it
# will not go, the program is killed after 10 s rather than left to hang.
"$orvenit" --recipe bogus 2>"$work/err" &
pid=$!
box=
for _ in $(seq 100); do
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
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error for a bad recipe: $(cat "$work/err")"
grep -qx "orvenit: --recipe: recipe 'bogus': does not start with orv1." "$work/err" ||
    fail "for a bad recipe: $(cat "$work/err")"

# Other densities: DPI, expected client area, picture control's top-left, magnification.
while read -r dpi size left top m; do
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge -
    start_window
    [ "$x,$y,${w}x$h" = "269,126,$size" ] || fail "at $dpi dpi the window is at $x,$y size ${w}x$h"
    same_as_render "$left" "$top" "$m"
    close_and_expect_zero
done <<'DENSITIES'
100 396x295 5 30 1
144 609x454 8 46 1
216 883x658 11 67 2
DENSITIES

# Under a real window manager the window can be moved, minimised and closed,
# but neither resized nor maximised.
if command -v openbox >/dev/null; then
    echo "Xft.dpi: 96" | xrdb -nocpp -merge -
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    sleep 1
    start_window
    actions=
    for _ in $(seq 30); do
        actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS 2>/dev/null || true)
        case "$actions" in *ACTION_MOVE*) break ;; esac
        sleep 0.1
    done
    case "$actions" in *ACTION_MOVE*ACTION_MINIMIZE* | *ACTION_MINIMIZE*ACTION_MOVE*) ;; *) fail "openbox allows: $actions" ;; esac
    case "$actions" in *ACTION_CLOSE*) ;; *) fail "openbox does not allow closing: $actions" ;; esac
    case "$actions" in *RESIZE* | *MAXIMIZE*) fail "openbox allows resizing or maximising: $actions" ;; esac
    close_and_expect_zero
    kill "$wm"
else
    echo "openbox is not installed: the window manager's allowed actions were not checked"
fi
echo "1 passed, 0 failed"
