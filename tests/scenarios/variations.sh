# The grid of variations in a real window: opened with Ctrl+G, its cells
# compared pixel for pixel with orvenit-render's --variations sheet, a
# variation picked by its number key, by the arrows and Enter and by a click,
# and the window's picture compared with the renderer's --again pictures;
# Escape leaves the picture and the random sequence as they were, and one
# undo goes back to where the grid was opened. Sourced after a display's
# prelude (tests/x11/prelude.sh, tests/win32/prelude.sh), with m set to the
# grid's magnification on this screen and columns to its columns there. The grid's pictures lie where both
# windows put them: a frame's width (4) inside their cells, which lie 4
# inside the window's client area, 8 apart.
undo=yes

# shows RENDER-ARGS...: the window's picture control shows the renderer's picture.
shows() {
    "$render" "$@" -o "$work/expected.png"
    screen_shows 5 30 256 "$work/expected.png" "orvenit-render $*"
}

# open_grid: Ctrl+G in the window; sets grid to the dialog and gx, gy to its
# top-left corner.
open_grid() {
    xdotool windowfocus --sync "$wid"
    xdotool key ctrl+g
    grid=$(shown_window Variácie 100)
    [ -n "$grid" ] || fail "Ctrl+G showed no grid of variations"
    local info
    info=$(xwininfo -id "$grid")
    gx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    gy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    local gw gh sw sh
    gw=$(awk '/Width:/ {print $2}' <<<"$info")
    gh=$(awk '/Height:/ {print $2}' <<<"$info")
    info=$(xwininfo -root)
    sw=$(awk '/Width:/ {print $2}' <<<"$info")
    sh=$(awk '/Height:/ {print $2}' <<<"$info")
    # The whole grid, its cells and buttons, on the screen.
    [ "$gx" -ge 0 ] && [ "$gy" -ge 0 ] && [ $((gx + gw)) -le "$sw" ] && [ $((gy + gh)) -le "$sh" ] ||
        fail "the grid stands at ${gw}x${gh}+${gx}+${gy} on a ${sw}x${sh} screen"
    # Its columns: the cells' pictures side by side, as many as the screen takes.
    [ $((8 + columns * (256 * m + 8))) -le "$gw" ] && [ $((8 + (columns + 1) * (256 * m + 8))) -gt "$gw" ] ||
        fail "the grid is $gw wide, not $columns columns at ×$m"
    xdotool windowfocus --sync "$grid"
    sleep 0.3
}

# grid_closed: the dialog is gone.
grid_closed() {
    window_gone Variácie 100 || fail "the grid of variations did not close"
}

# first_row_shows RENDER-ARGS...: the grid's top three cells are the first
# three cells of the renderer's sheet of nine variations after RENDER-ARGS,
# magnified m times. The pictures lie a frame's width (4) inside their cells,
# which lie 4 inside the dialog, 8 apart.
first_row_shows() {
    "$render" "$@" --variations 9 --columns 3 -o "$work/sheet.png"
    local cell side=$((256 * m))
    for cell in 0 1 2; do
        convert "$work/sheet.png" -crop "256x256+$((8 + 264 * cell))+8" +repage -scale "$((100 * m))%" \
            "$work/cell.png"
        (
            x=$gx y=$gy
            screen_shows $((8 + (side + 8) * cell)) 8 "$side" "$work/cell.png" \
                "cell $((cell + 1)) of orvenit-render $* --variations 9"
        )
    done
}

# drive_variations: the grid's whole scenario, from the first picture.
drive_variations() {
    xdotool windowfocus --sync "$wid"
    xdotool key Right F5
    shows --move vyska=11 --again
    steps=(--move vyska=11 --again)

    # The grid shows the next nine; "Ďalšie" (Tab from the last cell, then Space:
    # the keyboard alone) the nine after them; Escape changes nothing.
    open_grid
    first_row_shows "${steps[@]}"
    xdotool key End Tab space
    first_row_shows "${steps[@]}" --again --again --again --again --again --again --again --again --again
    xdotool key Escape
    grid_closed
    shows "${steps[@]}"

    # Picked by its number key: the 8th variation.
    open_grid
    xdotool key 8
    grid_closed
    shows "${steps[@]}" --again --again --again --again --again --again --again --again
    if [ "$undo" = yes ]; then
        # One undo: back to where the grid was opened; the sequence stood still.
        xdotool windowfocus --sync "$wid"
        xdotool key ctrl+z
        shows "${steps[@]}"
    else
        steps+=(--again --again --again --again --again --again --again --again)
    fi

    # Picked by the arrows and Enter: down, right, right is the one a row
    # down and two across, the 6th in three columns.
    open_grid
    xdotool key Down Right Right Return
    grid_closed
    local picked=() k
    for k in $(seq $((columns + 3))); do picked+=(--again); done
    shows "${steps[@]}" "${picked[@]}"
    steps+=("${picked[@]}")

    # Picked by a click on the second cell; then F5 goes on from it.
    open_grid
    xdotool mousemove --sync $((gx + 8 + 256 * m + 8 + 100)) $((gy + 8 + 100))
    xdotool click 1
    grid_closed
    shows "${steps[@]}" --again --again
    xdotool windowfocus --sync "$wid"
    xdotool key F5
    shows "${steps[@]}" --again --again --again
}

start_window
drive_variations
close_and_expect_zero
echo "the grid at ×$m in $window_name: 1 passed, 0 failed"
