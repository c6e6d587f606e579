# Undo and redo in a real window, keys pressed through xdotool and a thumb
# dragged with the mouse, the screen compared pixel for pixel with
# orvenit-render replaying the same steps: Right, F5, F5 and Ctrl+Z show the
# picture after Right, F5; three undos the first picture; Ctrl+Shift+Z and
# Ctrl+Y go forward, whichever slider has the focus; a new step drops what lay
# ahead; a press-to-release on a slider, however many pictures it draws, is
# one step. Sourced after a display's prelude (tests/x11/prelude.sh,
# tests/win32/prelude.sh).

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

# shows RENDER-ARGS...: the picture control shows the renderer's picture.
shows() {
    "$render" "$@" -o "$work/expected.png"
    screen_shows 5 30 256 "$work/expected.png" "orvenit-render $*"
}

start_window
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

# The length slider's thumb dragged: many pictures, one step.
drag_length_thumb
xdotool key ctrl+c
dragged=$(copied_recipe)
case "$dragged" in
    orv1.v11.l5.d*) length=${dragged#orv1.v11.l5.d}; length=${length%%.*} ;;
    *) fail "after the drag the recipe is $dragged" ;;
esac
[ "$length" -ge "$least_length" ] || fail "the drag moved the length only to $length"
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
    held=$(copied_recipe)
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
start_window --recipe "$start"
xdotool windowfocus --sync "$wid"
shows --recipe "$start"
xdotool key ctrl+z Right
shows --recipe "$start" --move vyska=21
close_and_expect_zero
echo "undo and redo in $window_name: 1 passed, 0 failed"
