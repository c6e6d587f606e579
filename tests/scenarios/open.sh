# Opening a picture in a real window: a PNG, SVG or GIF the renderer wrote,
# named on the command line (as "Open with" passes it, in the system's own
# form of the path), chosen with Ctrl+O in the file dialog (its name typed,
# then Enter, as a user does) or dropped onto the window as a file manager
# drops it (XDND, by drop-file; Wine hands it on as WM_DROPFILES), shows the
# renderer's picture pixel for pixel, and the sliders go on from it. A file
# that gives no picture: on the command line one line on standard error, an
# error box and exit status 2; through Ctrl+O or a drop one error box, and
# the picture stays as it was. Sourced after a display's prelude
# (tests/x11/prelude.sh, tests/win32/prelude.sh).

same_as_render() {
    "$render" "$@" -o "$work/expected.png"
    screen_shows 5 30 256 "$work/expected.png" "orvenit-render $*"
}

# wait_for_named NAME: sets found to the visible window named exactly NAME.
wait_for_named() {
    found=$(shown_window "$1" 300)
    [ -n "$found" ] || fail "no window named '$1' appeared"
}

# close_box: the error box closes as a user closes it, and is gone before
# anything else happens.
close_box() {
    wait_for_named Orvenit
    "$close_window" "$found"
    window_gone Orvenit 300 || fail "the error box did not close"
}

# open_with_ctrl_o FILE: Ctrl+O, the file's name typed into the dialog's
# name field (which has the focus), Enter.
open_with_ctrl_o() {
    xdotool windowfocus --sync "$wid"
    xdotool key ctrl+o
    wait_for_named 'Otvoriť obrázok'
    xdotool windowfocus --sync "$found"
    xdotool type --delay 20 "$(native_path "$1")"
    xdotool key Return
}

recipe=orv1.v20.l-7.d40.s90.r12345.f0
"$render" --recipe "$recipe" -o "$work/a.png"
"$render" --recipe orv1.v3.l-20.d100.s-140.r7.f0 -o "$work/b.svg"
"$render" --vyska 25 --sweep dlzka=-50..100/50 -o "$work/film.gif"

# On the command line, each kind of file; the sliders go on from it.
start_window "$(native_path "$work/a.png")"
same_as_render --recipe "$recipe"
xdotool windowfocus --sync "$wid"
xdotool key Right            # the height slider has the focus: 20 -> 21
same_as_render --recipe "$recipe" --move vyska=21
close_and_expect_zero
start_window "$(native_path "$work/film.gif")"
same_as_render --vyska 25 --move dlzka=-50
close_and_expect_zero

# A sheet of the grid of variations: the picture it was made from, and its
# grid over it, the same nine; 4 picks the fourth, one step after the start.
"$render" --recipe "$recipe" --variations 9 -o "$work/sheet.png"
start_window "$(native_path "$work/sheet.png")"
sheet_grid=$(shown_window Variácie 100)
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
start_window "$(native_path "$work/b.svg")"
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
refuses_argument "$window_start_wait" "orvenit: cannot read a recipe from '$(shown_path "$work/truncated.png")': *" \
    "${window_program[@]}" "$(native_path "$work/truncated.png")"
refuses_argument "$window_start_wait" "orvenit: '$(shown_path "$work/notes.txt")' is not a picture Orvenit wrote: *" \
    "${window_program[@]}" "$(native_path "$work/notes.txt")"
echo "opening pictures in $window_name: 1 passed, 0 failed"
