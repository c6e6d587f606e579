#!/usr/bin/env bash
# The real program in a real X window: started under Xvfb, driven with real
# key presses and clicks through xdotool, its screen compared pixel for pixel
# with orvenit-render for the same steps, then closed like a user closes it.
# A new variation (F5) and the recipe copied to the clipboard (Ctrl+C) give
# the renderer's picture too, the copied PNG carries its recipe exactly, and so does a recipe on the command line; a bad
# one is refused with one line, an error box and exit status 2. A clipboard
# whose owner never answers ends in the error box after one question and one
# wait, and the keys pressed meanwhile still act; so do they, after the paste,
# when the owner answers late.
# Then the window on screens of other densities (Xft.dpi), where it keeps its
# place, scales by the text-height rule and shows the picture at a whole
# magnification.
#   xvfb_window_test.sh ORVENIT ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
set -euo pipefail
source "$(dirname "$0")/prelude.sh" 1600x1200 -- "$@"

# same_as_render LEFT TOP MAGNIFICATION RENDER-ARGS...: the picture control at
# (LEFT, TOP) in the window shows the renderer's picture, magnified.
same_as_render() {
    local left=$1 top=$2 m=$3
    shift 3
    "$render" "$@" --scale "$m" -o "$work/expected.png"
    screen_shows "$left" "$top" $((256 * m)) "$work/expected.png" "orvenit-render $* --scale $m"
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

# The recipe copied with the picture gives the picture back.
xdotool key ctrl+c
recipe=$(clipboard_recipe -t text/plain)
same_as_render 5 30 1 --recipe "$recipe"
# The clipboard's PNG is the saved one: it carries the recipe, and the
# renderer finds it exact.
timeout 5 xclip -selection clipboard -o -t image/png >"$work/copied.png" || fail "no PNG on the clipboard"
checked=$("$render" --check "$work/copied.png") || fail "the clipboard's PNG: $checked"
case "$checked" in *"is exact: $recipe at x1") ;; *) fail "the clipboard's PNG: $checked" ;; esac
close_and_expect_zero

# A recipe on the command line opens the window with its picture.
start_window --recipe orv1.v20.l-7.d40.s90.r12345.f0
same_as_render 5 30 1 --recipe orv1.v20.l-7.d40.s90.r12345.f0

# A clipboard owner that never answers, as a stopped program: Ctrl+V asks it
# one question, waits for it once, then the error box comes; the two steps of
# the height slider pressed during the wait are not lost.
take_clipboard_silently
disown "$owner"  # ended at the end, without the shell's notice
paste_from_silent_owner
same_as_render 5 30 1 --recipe orv1.v20.l-7.d40.s90.r12345.f0 --move vyska=21 --move vyska=22
asked=$(tail -n +2 "$work/requests" | paste -sd ' ')
[ "$(tail -n +2 "$work/requests" | wc -l)" -eq 1 ] || fail "a paste asked the silent owner more than once: $asked"
echo "a paste asked the silent owner for: $asked"
kill "$owner"
owner=

# An owner that answers late (xclip, stopped for 2 s): the paste comes first,
# then the two steps pressed while it was awaited.
printf orv1.v3.l0.d0.s0.r0.f1 | xclip -selection clipboard -i -quiet >/dev/null &
owner=$!
disown "$owner"
clipboard_recipe >/dev/null  # it owns the clipboard
kill -STOP "$owner"
xdotool windowfocus --sync "$wid"
xdotool key ctrl+v Right Right
sleep 2
kill -CONT "$owner"
same_as_render 5 30 1 --recipe orv1.v3.l0.d0.s0.r0.f1 --move vyska=4 --move vyska=5
kill "$owner"
owner=
close_and_expect_zero

# A bad recipe: one line on standard error, an error box, exit status 2 and no
# window.
refuses_bad_recipe 100 "$orvenit" --recipe bogus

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
192 762x567 0 48 2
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
