#!/usr/bin/env bash
# The real program in a Wayland session: sway on its headless backend, the
# window on Qt's Wayland plugin. At output scale 1 and 2 the window floats
# (it cannot be resized), is titled and named for its desktop file, shows the
# renderer's picture pixel for pixel (each picture pixel a 2 × 2 block of
# device pixels at scale 2), moves the height slider on a key press from a
# virtual keyboard, copies the recipe of its picture to the clipboard, and
# ends with status 0 when the compositor closes it.
# sway will not run as root: as root the test runs itself as an unprivileged
# user (ORVENIT_WAYLAND_USER, or one it creates).
set -euo pipefail
orvenit=$1 render=$2

# The helpers shared with the other window tests; the copy this script runs
# as another user is told where its copy of them is.
helpers=${ORVENIT_WINDOW_HELPERS:-$(dirname "$0")/../window_helpers.sh}
source "$helpers"

if [ -z "${ORVENIT_IN_SWAY:-}" ]; then
    for tool in sway swaymsg grim wtype wl-paste jq compare setpriv; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (bash scripts/setup.sh test installs it)"
    done
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/*/qt6/plugins)
    compgen -G "$plugins/platforms/libqwayland-generic.so" >/dev/null ||
        skip "Qt's Wayland plugin is not installed (bash scripts/setup.sh run installs qt6-wayland)"
    [ "$(id -u)" -eq 0 ] || exec env ORVENIT_IN_SWAY=1 bash "$0" "$@"

    user=${ORVENIT_WAYLAND_USER:-orvenit-wayland}
    if ! id -u "$user" >/dev/null 2>&1; then
        useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
            skip "cannot create the user $user to run sway, which refuses root"
    fi
    [ "$(id -u "$user")" -ne 0 ] || skip "$user is root, and sway refuses root"
    # The build may lie where the user may not read: the programs and this
    # script go to a folder of the user's own.
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    cp "$orvenit" "$home/orvenit"
    cp "$render" "$home/orvenit-render"
    cp "$0" "$home/sway_window_test.sh"
    cp "$helpers" "$home/window_helpers.sh"
    chown -R "$user:" "$home"
    chmod 700 "$home"
    status=0
    setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups --reset-env \
        env ORVENIT_IN_SWAY=1 HOME="$home" ORVENIT_WINDOW_HELPERS="$home/window_helpers.sh" \
        bash "$home/sway_window_test.sh" "$home/orvenit" "$home/orvenit-render" ||
        status=$?
    exit "$status"
fi

unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING DISPLAY WAYLAND_DISPLAY SWAYSOCK
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
pid='' sway='' keyboard=''
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$keyboard" ] && kill "$keyboard" 2>/dev/null
    [ -n "$sway" ] && kill "$sway" 2>/dev/null && wait "$sway" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# No bar and no wallpaper: nothing else on the screen.
cat >"$work/config" <<'CONFIG'
output HEADLESS-1 resolution 1280x1024 position 0 0 scale 1
xwayland disable
CONFIG
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway --config "$work/config" >"$work/sway.log" 2>&1 &
sway=$!
for _ in $(seq 300); do  # half a minute at most, for a busy machine
    SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -n 1 || true)
    WAYLAND_DISPLAY=$(compgen -G "$XDG_RUNTIME_DIR/wayland-?" | head -n 1 || true)
    WAYLAND_DISPLAY=${WAYLAND_DISPLAY##*/}
    [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ] && SWAYSOCK=$SWAYSOCK swaymsg -t get_version >/dev/null 2>&1 && break
    kill -0 "$sway" 2>/dev/null || { cat "$work/sway.log" >&2; skip "sway does not start on its headless backend"; }
    sleep 0.1
done
if [ -z "$SWAYSOCK" ] || [ -z "$WAYLAND_DISPLAY" ]; then fail "sway runs, but answers on no socket"; fi
export SWAYSOCK WAYLAND_DISPLAY

# The headless seat has no keyboard. A virtual keyboard that stays gives the
# window one from the start: a keyboard that came with a key press would
# reach the window too late for the press.
wtype -s 3600000 &
keyboard=$!
for _ in $(seq 300); do
    [ "$(swaymsg -t get_inputs | jq '[.[] | select(.type == "keyboard")] | length')" -gt 0 ] && break
    kill -0 "$keyboard" 2>/dev/null || fail "wtype ended: sway offers no virtual keyboard"
    sleep 0.1
done

# The window's node in sway's tree, once it shows.
window_node() {
    swaymsg -t get_tree | jq -c '[recurse(.nodes[]?, .floating_nodes[]?) | select(.pid == '"$pid"' and .visible)] | first // empty'
}

# start_window: starts the program as a Wayland session does (the toolkit
# picks its Wayland plugin by itself), sets node.
start_window() {
    XDG_SESSION_TYPE=wayland "$orvenit" 2>>"$work/window.log" &
    pid=$!
    node=
    for _ in $(seq 300); do  # half a minute at most, for a busy machine
        node=$(window_node)
        [ -n "$node" ] && break
        kill -0 "$pid" 2>/dev/null || fail "no window appeared: the program ended: $(cat "$work/window.log")"
        sleep 0.1
    done
    [ -n "$node" ] || fail "no window appeared, though the program runs"
    sleep 0.5
    node=$(window_node)
}

# same_as_render SCALE RENDER-ARGS...: the picture control, 5, 30 in the
# window, shows the renderer's picture, SCALE device pixels a logical one.
# The screen is read again for a few seconds, so a slow repaint is waited
# for rather than reported.
same_as_render() {
    local s=$1 left top size
    shift
    "$render" "$@" --scale "$s" -o "$work/expected.png"
    left=$((s * ($(jq '.rect.x + .window_rect.x' <<<"$node") + 5)))
    top=$((s * ($(jq '.rect.y + .window_rect.y' <<<"$node") + 30)))
    size=$((256 * s))
    screen_matches "$work/expected.png" "at scale $s the screen differs from orvenit-render $* --scale $s" \
        grab_square "${size}x${size}+${left}+${top}"
}

# grab_square GEOMETRY: the square of the whole screen at GEOMETRY, to
# $work/screen.png.
grab_square() {
    grim "$work/whole_screen.png"
    convert "$work/whole_screen.png" -crop "$1" +repage "$work/screen.png"
}

# clipboard_recipe: prints the recipe on the clipboard.
clipboard_recipe() { recipe_on_clipboard wl-paste --no-newline --type text/plain; }

# close_and_expect_zero: the compositor closes the window as a user does; the
# program ends with status 0 within half a minute.
close_and_expect_zero() {
    swaymsg "[pid=$pid] kill" >/dev/null
    expect_zero_after_close
}

# at_scale S: the output has S device pixels a logical one.
at_scale() { swaymsg output HEADLESS-1 scale "$1" >/dev/null; }

# shows_window S: what the window started at scale S shows and tells sway.
shows_window() {
    local s=$1 title app_id size recipe
    title=$(jq -r .name <<<"$node")
    [ "$title" = "Orvenit / Klíčok" ] || fail "at scale $s the title is '$title'"
    app_id=$(jq -r .app_id <<<"$node")
    [ "$app_id" = "orvenit" ] || fail "at scale $s the app_id is '$app_id', not the desktop file's name"
    [ "$(jq -r .type <<<"$node")" = "floating_con" ] || fail "at scale $s the window is not floating: it can be resized"
    size=$(jq -r '"\(.window_rect.width)x\(.window_rect.height)"' <<<"$node")
    [ "$size" = "396x295" ] || fail "at scale $s the window's size is $size"
    same_as_render "$s"
    wtype -k Right  # the height slider has the focus: 10 -> 11
    same_as_render "$s" --move vyska=11
    # The recipe copied with the picture gives the picture back.
    wtype -M ctrl -k c -m ctrl
    recipe=$(clipboard_recipe)
    same_as_render "$s" --recipe "$recipe"
}

at_scale 1
start_window
shows_window 1
# The output's scale changes under the running window, as when it is moved to
# a screen of twice the density: it draws again in 2 x 2 blocks.
# sway keeps the window's place in logical pixels, now off the smaller
# output's edge: it is moved back into view.
at_scale 2
swaymsg "[pid=$pid] move position center" >/dev/null
sleep 0.5
node=$(window_node)
same_as_render 2 --move vyska=11
close_and_expect_zero

start_window
shows_window 2
close_and_expect_zero
echo "1 passed, 0 failed"
