# "Ako rastie…" in a real window: opened with Ctrl+R, stepped a drawing, a
# segment and a plant at a time, to the end and back to the start, each step
# compared pixel for pixel with orvenit-render's --growth frame; the ring
# over the current end point is the only difference allowed, and it must be
# there, around the point --explain names. Escape leaves the picture as it
# was, and F5 after closing gives what F5 gives without opening. Sourced
# after a display's prelude (tests/x11/prelude.sh, tests/win32/prelude.sh),
# with growth_left and growth_top set to where the view's picture lies in
# its window, at the window's magnification of 1.

# shows RENDER-ARGS...: the window's picture control shows the renderer's picture.
shows() {
    "$render" "$@" -o "$work/expected.png"
    screen_shows 5 30 256 "$work/expected.png" "orvenit-render $*"
}

# open_growth: Ctrl+R in the window; sets view to the dialog and vx, vy to
# its top-left corner.
open_growth() {
    xdotool windowfocus --sync "$wid"
    xdotool key ctrl+r
    view=$(shown_window 'Ako rastie' 100)
    [ -n "$view" ] || fail "Ctrl+R showed no view of how the picture grows"
    local info
    info=$(xwininfo -id "$view")
    vx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    vy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    xdotool windowfocus --sync "$view"
    sleep 0.3
}

growth_closed() {
    window_gone 'Ako rastie' 100 || fail "the view of how the picture grows did not close"
}

# end_point STEP: the point of the end of drawing STEP (the last one
# --explain names; a caption's corner): plant lines in plant coordinates (x from column 128, y up from
# row 230), the rest in the picture's.
end_point() {
    local line x y
    line=$(sed -n "${1}p" "$work/explain.txt" | sed 's/−/-/g')
    read -r x y < <(sed 's/.*(\(-*[0-9]*\), \(-*[0-9]*\)).*/\1 \2/' <<<"$line")
    case "$line" in
        Rastl.* | Strom*) echo "$((128 + x)) $((230 - y))" ;;
        *) echo "$x $y" ;;
    esac
}

# view_shows STEP: the view's picture is the canvas after STEP drawings (the
# white canvas for 0, else the renderer's frame STEP), the ring around the
# step's end point aside: wherever they differ lies within the ring's
# square, which is not empty for a step that has a point.
view_shows() {
    local step=$1 expected=$work/white.png diff="" box="" cx="" cy="" ring=9
    [ "$step" -gt 0 ] && expected=$work/frame-$((step - 1)).png
    if [ "$step" -gt 1 ]; then
        read -r cx cy < <(end_point "$step")
    fi
    for _ in $(seq 25); do
        sleep 0.2
        import -window root -crop "256x256+$((vx + growth_left))+$((vy + growth_top))" +repage "$work/screen.png"
        diff=$(compare -metric AE "$work/screen.png" "$expected" null: 2>&1 || true)
        if [ -z "$cx" ]; then
            [ "$diff" = 0 ] && return 0
            continue
        fi
        [ "$diff" = 0 ] && continue  # the ring is not painted yet
        # The differing pixels' bounding box, WxH+X+Y.
        box=$(convert "$work/screen.png" "$expected" -compose difference -composite -threshold 0 \
            -format '%@' info:)
        local w h left top
        IFS='x+' read -r w h left top <<<"$box"
        [ "$left" -ge $((cx - ring)) ] && [ "$top" -ge $((cy - ring)) ] &&
            [ $((left + w)) -le $((cx + ring + 1)) ] && [ $((top + h)) -le $((cy + ring + 1)) ] && return 0
    done
    fail "step $step of the view differs from orvenit-render ${steps[*]} --growth frame $step in $diff pixels" \
        "(${box:-none} around ${cx:-no point},${cy:-})"
}

drive_growth() {
    xdotool windowfocus --sync "$wid"
    xdotool key Right F5
    steps=(--move vyska=11 --again)
    shows "${steps[@]}"
    "$render" "${steps[@]}" --growth -o "$work/grow.gif"
    convert "$work/grow.gif" -coalesce "$work/frame-%d.png"
    "$render" "${steps[@]}" --explain >"$work/explain.txt"
    convert -size 256x256 xc:white "$work/white.png"
    # Height 11: 7 drawings of the scene, 33 of each plant, 5 captions.
    local last=$((12 + 15 * 11))

    open_growth
    view_shows 0
    xdotool key Right
    view_shows 1
    xdotool key Right Right Right Right Right Right Right
    view_shows 8
    xdotool key ctrl+Right  # the end of the first segment
    view_shows 10
    xdotool key shift+Right  # the end of the first plant
    view_shows 40
    xdotool key ctrl+Left Left
    view_shows 36
    xdotool key shift+Right shift+Right
    view_shows 73
    xdotool key End
    view_shows "$last"
    xdotool key Home
    view_shows 0
    # Played, then paused: wherever it stopped, End is still the picture.
    xdotool key space
    sleep 0.5
    xdotool key space End
    view_shows "$last"
    xdotool key Escape
    growth_closed
    shows "${steps[@]}"
    # Nothing of the window's changed: F5 goes on as it would have.
    xdotool windowfocus --sync "$wid"
    xdotool key F5
    shows "${steps[@]}" --again
}

start_window
drive_growth
close_and_expect_zero
echo "the growth view in $window_name: 1 passed, 0 failed"
