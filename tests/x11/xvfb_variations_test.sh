#!/usr/bin/env bash
# The grid of variations in the real program's X window: opened with Ctrl+G,
# its cells compared pixel for pixel with orvenit-render's --variations
# sheet, a variation picked by its number key, by the arrows and Enter and by
# a click, and the window's picture compared with the renderer's --again
# pictures; Escape leaves the picture and the random sequence as they were,
# and one undo goes back to where the grid was opened. Run on two screens: a
# small one shows the grid at its picture's size, a large one at twice it.
set -euo pipefail
orvenit=$1 render=$2 close_window=$3

for tool in xvfb-run xauth xdotool xwininfo import compare; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (bash scripts/setup.sh test installs it)"; exit 77; }
done
[ -n "$close_window" ] || { echo "SKIPPED: close-window was not built (libX11 headers missing)"; exit 77; }

if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    # Screen size and the grid's magnification on it.
    for screen in 1600x1200:1:3 2600x2200:2:3 1366x768:1:5; do
        size=${screen%%:*} shape=${screen#*:}
        ORVENIT_IN_XVFB=1 ORVENIT_GRID_MAGNIFICATION=${shape%:*} ORVENIT_GRID_COLUMNS=${shape#*:} \
            xvfb-run -a -s "-screen 0 ${size}x24 -dpi 96 -noreset" bash "$0" "$@"
    done
    echo "1 passed, 0 failed"
    exit 0
fi
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
m=$ORVENIT_GRID_MAGNIFICATION columns=$ORVENIT_GRID_COLUMNS undo=yes

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME=$work/config
source "$(dirname "$0")/../window_helpers.sh"

source "$(dirname "$0")/variations_steps.sh"

"$orvenit" &
pid=$!
wait_for_window 300
sleep 0.5
read_geometry
drive_variations
close_and_expect_zero
echo "the grid at ×$m: 1 passed, 0 failed"
