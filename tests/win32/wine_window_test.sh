#!/usr/bin/env bash
# The Windows window under Wine on a virtual X screen, as the Qt window is
# tested under Xvfb: it opens with a client area of 396 x 295 showing the
# renderer's picture; the scroll bars' own keys and clicks, F5 and a pasted
# recipe give the renderer's replay; keys pressed while a silent clipboard
# owner is asked still act; Ctrl+C's recipe renders to the screen's picture
# and its PNG carries that recipe exactly;
# a bad recipe shows a box and exits 2. At 144 and 192 dpi (Wine's
# LogPixels) the client area follows the text-height rule, the picture is the
# renderer's, every pixel of the frames beside the picture and the logo is the
# form's face colour, and the keys do what they do at 96 dpi; at 192 dpi
# Ctrl++ shows the picture at x2, filling its frame, and the choice is there at
# the next start.
#   wine_window_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW SILENT-CLIPBOARD-OWNER
# Wine's prefix and settings come from the environment (cross-windows.sh).
set -euo pipefail
orvenit=$1 render=$2 close_window=$3 silent_owner=$4

for tool in wine xvfb-run xauth xdotool xwininfo import compare xclip; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" bash "$0" "$@"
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
owner=
# Wine's own helpers (its desktop, its services) end with the prefix's
# server, before the X server goes.
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$owner" ] && kill "$owner" 2>/dev/null
    # The prefix is left as it was found: 96 dpi, nothing remembered.
    set_density 96 2>/dev/null || true
    forget_magnification
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
# set_density DPI: the screen density every Windows program started from now on
# sees, as Windows' display settings set it.
set_density() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "cannot set LogPixels to $1"
}
forget_magnification() { wine reg delete 'HKCU\Software\Orvenit' /f >/dev/null 2>&1 || true; }
trap cleanup EXIT
source "$(dirname "$0")/../window_helpers.sh"
set_density 96
forget_magnification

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
# renderer's picture; picture_left, picture_top and picture_size say where
# and how large it is at other densities and magnifications (--scale).
picture_left=5 picture_top=30 picture_size=256
same_as_render() {
    "$render" "$@" -o "$work/expected.png"
    screen_shows "$picture_left" "$picture_top" "$picture_size" "$work/expected.png" "orvenit-render $*"
}

# face_colour_in NAME LEFT TOP WIDTH HEIGHT: every pixel of that part of the
# client area is the form's face colour (read where nothing else is drawn:
# the client area's top-left pixel). An empty part passes.
face_colour_in() {
    local name=$1 left=$2 top=$3 width=$4 height=$5 face wrong
    [ "$width" -gt 0 ] && [ "$height" -gt 0 ] || return 0
    face=$(import -window root -crop "1x1+$x+$y" +repage -format '%[pixel:p{0,0}]' info:)
    import -window root -crop "${width}x${height}+$((x + left))+$((y + top))" +repage "$work/part.png"
    wrong=$(convert "$work/part.png" -fill white -opaque "$face" -fill black +opaque white \
        -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)
    [ "$wrong" = "0" ] || fail "$wrong pixels of $name are not the form's colour $face"
}

# frames_painted PICTURE-BOX LOGO-BOX (each "left top width height"), LOGO-SIZE: beside
# the picture (256 pixels at the control's top-left) and the logo (LOGO-SIZE
# pixels) their controls show the face colour, never black or nothing.
frames_painted() {
    local pl pt pw ph ll lt lw lh logo=$3
    read -r pl pt pw ph <<<"$1"
    read -r ll lt lw lh <<<"$2"
    face_colour_in "the picture's frame, right" $((pl + 256)) "$pt" $((pw - 256)) "$ph"
    face_colour_in "the picture's frame, below" "$pl" $((pt + 256)) 256 $((ph - 256))
    face_colour_in "the logo's frame, right" $((ll + logo)) "$lt" $((lw - logo)) "$lh"
    face_colour_in "the logo's frame, below" "$ll" $((lt + logo)) "$logo" $((lh - logo))
}

# The sliders' keys and F5, as the keyboard gives them at any density.
key_moves=(--move vyska=11 --move vyska=12 --move vyska=13 --move vyska=12 --move linearita=20 --move linearita=19
           --move linearita=-20)
press_slider_keys() {
    xdotool windowfocus --sync "$wid"
    xdotool key Right Right      # the height slider has the focus: 10 -> 12
    xdotool key Next Prior       # a page is one step: 13, then 12
    xdotool key Tab End          # linearity to its end: 20
    xdotool key Left Home        # Home at the start after a step: 19, then -20
}

# A clipboard owner that never answers, while Wine's clipboard holds nothing
# of its own it could hand out instead: the error box comes, and the two steps
# of the height slider pressed right after Ctrl+V are not lost to it.
start_window
# (Wine asks a new owner for its formats at once, before any paste.)
take_clipboard_silently
paste_from_silent_owner
same_as_render --move vyska=11 --move vyska=12
echo "a paste from a silent owner asked it for: $(tail -n +2 "$work/requests" | paste -sd ' ')"
kill "$owner"
wait "$owner" 2>/dev/null || true
owner=
close_and_expect_zero

start_window
[ "$(xdotool getwindowname "$wid")" = "Orvenit / Klíčok" ] || fail "title is '$(xdotool getwindowname "$wid")'"
[ "${w}x$h" = "396x295" ] || fail "client area ${w}x$h"
same_as_render

frames_painted "5 30 256 256" "300 225 66 66" 64
press_slider_keys
click 383 143                # the right arrow of the length slider: 2 -> 3
click 300 183                # the track left of the sub-linearity thumb: 0 -> -1
moves=("${key_moves[@]}" --move dlzka=3 --move sub=-1)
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
# The PNG beside the bitmap (the registered "PNG" format, which Wine offers X
# as image/png) carries the recipe, and the renderer finds it exact.
timeout 5 xclip -selection clipboard -o -t image/png >"$work/copied.png" || fail "no PNG on the clipboard"
checked=$("$render" --check "$work/copied.png") || fail "the clipboard's PNG: $checked"
case "$checked" in *"is exact: $recipe at x1") ;; *) fail "the clipboard's PNG: $checked" ;; esac
close_and_expect_zero

# other_density DPI CLIENT-W CLIENT-H PICTURE-BOX LOGO-BOX: the window at that
# density, its keys and F5.
other_density() {
    local dpi=$1 box=$4
    set_density "$dpi"
    start_window
    [ "${w}x$h" = "$2x$3" ] || fail "client area ${w}x$h at $dpi dpi"
    read -r picture_left picture_top _ <<<"$box"
    picture_size=256
    same_as_render
    frames_painted "$box" "$5" 64
    press_slider_keys
    same_as_render "${key_moves[@]}"
    xdotool key F5
    same_as_render "${key_moves[@]}" --again
}

# Scaled by 20 / 13 and 25 / 13 (the form font's text height at 17 and 22
# pixels over 13): picture and logo stay at x1 in controls that hold them
# with room to spare.
other_density 144 609 454 "8 46 394 394" "462 346 101 102"
close_and_expect_zero

other_density 192 762 567 "10 58 492 492" "577 433 127 127"
# x2 fills the picture's frame, Bevel1's box, exactly; Ctrl+0 goes back to x1.
xdotool key ctrl+plus
picture_left=0 picture_top=48 picture_size=512
same_as_render "${key_moves[@]}" --again --scale 2
close_and_expect_zero
# The choice is there at the next start.
start_window
same_as_render --scale 2
xdotool windowfocus --sync "$wid"
xdotool key ctrl+0
picture_left=10 picture_top=58 picture_size=256
same_as_render
frames_painted "10 58 492 492" "577 433 127 127" 64
close_and_expect_zero
set_density 96

# A bad recipe: one line on standard error, an error box, exit status 2 and no
# window.
refuses_bad_recipe 600 wine "$orvenit" --recipe bogus
echo "Windows window under Wine: passed"
