#!/usr/bin/env bash
# The Windows window's grid of variations under Wine on a virtual X screen,
# as the Qt window's is tested under Xvfb (tests/x11/variations_steps.sh):
# Ctrl+G's cells against orvenit-render's --variations sheet, a variation
# picked by its number key, by the arrows and Enter and by a click against
# its --again pictures and one undo back to where the grid was opened, Escape
# changing nothing; on a small screen at the
# picture's size and on a large one at twice it.
# With IN-PROCESS-TEST (test_window_win32.exe), that test runs first on the
# small screen: the grid's cells named for a screen reader, its keys.
#   wine_variations_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW [IN-PROCESS-TEST]
# Wine's prefix and settings come from the environment (cross-windows.sh).
set -euo pipefail
orvenit=$1 render=$2 close_window=$3 in_process=${4:-}

for tool in wine xvfb-run xauth xdotool xwininfo import compare convert; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    # Screen size and the grid's magnification on it.
    for screen in 1280x1024:1:3 2600x2200:2:3 1366x768:1:5; do
        size=${screen%%:*} shape=${screen#*:}
        ORVENIT_IN_XVFB=1 ORVENIT_GRID_MAGNIFICATION=${shape%:*} ORVENIT_GRID_COLUMNS=${shape#*:} \
            xvfb-run -a -s "-screen 0 ${size}x24 -dpi 96 -noreset" bash "$0" "$@"
    done
    echo "1 passed, 0 failed"
    exit 0
fi
m=$ORVENIT_GRID_MAGNIFICATION columns=$ORVENIT_GRID_COLUMNS undo=yes

# A Wine server left from earlier runs keeps its desktop on another display:
# start afresh, with one server for every program this test starts.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../window_helpers.sh"
source "$(dirname "$0")/../x11/variations_steps.sh"
# The picture as designed, whatever an earlier test left remembered.
wine reg delete 'HKCU\Software\Orvenit' /f >/dev/null 2>&1 || true

if [ -n "$in_process" ] && [ "$m" = 1 ]; then
    timeout 120 wine "$in_process" --gtest_brief=1 >"$work/in_process.log" 2>&1 ||
        { cat "$work/in_process.log" >&2; fail "the grid's in-process test failed"; }
fi

wine "$orvenit" &
pid=$!
# Wine's first window on a new display starts its desktop process too: up to
# a minute on a busy machine.
wait_for_window 600
read_geometry
drive_variations
close_and_expect_zero
echo "the grid at ×$m: 1 passed, 0 failed"
