# The Qt window under Xvfb, for a shared scenario (tests/scenarios/): sourced
# by a driver as
#   source tests/x11/prelude.sh SCREEN -- ORVENIT RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
# SCREEN is the virtual screen's size (1600x1200); the arguments after -- are
# every window test's (tests/window_tests.txt). It checks the tools, starts
# the driver again on its own X server, and gives the scenario what differs
# between displays: start_window, same_as_render, native_path, shown_path,
# length_thumb and window_start_wait.
screen=$1
shift 2
orvenit=$1 render=$2 close_window=$3 silent_owner=${4:-} drop_file=${5:-}

for tool in xvfb-run xauth xdotool xwininfo xprop xrdb import compare xclip; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (bash scripts/setup.sh test installs it)"; exit 77; }
done
[ -n "$close_window" ] && [ -n "$silent_owner" ] && [ -n "$drop_file" ] ||
    { echo "SKIPPED: the X helpers were not built (libX11 headers missing)"; exit 77; }

# -noreset: otherwise the server resets whenever its last client leaves (each
# xdotool that looks for the window, or the window just closed), and a
# program connecting during the reset is refused ("cannot open a display");
# it also keeps the resources set with xrdb between the programs' starts.
if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96 -noreset" bash "$0" "$@"
fi
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_QPA_PLATFORMTHEME
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION

work=$(mktemp -d)
# The program's pid and a clipboard owner's, once started.
pid= owner=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$owner" ] && kill -CONT "$owner" 2>/dev/null && kill "$owner" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# A desktop session has one; without it the toolkit adds a warning line to
# the program's standard error.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The window remembers the picture's magnification and language; a user's
# choice must not change what the test sees.
export XDG_CONFIG_HOME=$work/config
source "$(dirname "${BASH_SOURCE[0]}")/../window_helpers.sh"

window_name="the Qt window"
window_start_wait=300
window_program=("$orvenit")
# native_path PATH: PATH as the window's system writes it.
native_path() { printf '%s' "$1"; }
# shown_path PATH: a pattern for PATH as the window's messages show it.
shown_path() { printf '%s' "$1"; }
# drag_length_thumb: the length slider's thumb (at 2 of -50..100) dragged to
# the right with the mouse, in small moves; least_length is the least value
# the drag must reach.
drag_length_thumb() {
    xdotool mousemove --sync $((x + 323)) $((y + 143)) mousedown 1
    for dx in $(seq 3 3 30); do
        xdotool mousemove --sync $((x + 323 + dx)) $((y + 143))
        sleep 0.05
    done
    xdotool mouseup 1
    least_length=10
}
# copied_recipe: the recipe the window copied, as text.
copied_recipe() { clipboard_recipe -t text/plain; }

start_window() {
    "${window_program[@]}" "$@" &
    pid=$!
    wait_for_window "$window_start_wait"
    sleep 0.5
    read_geometry
}
