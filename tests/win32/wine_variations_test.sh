#!/usr/bin/env bash
# The Windows window's grid of variations under Wine on a virtual X screen
# (tests/scenarios/variations.sh), on a small screen at the picture's size
# on a large one at twice it and on a laptop's in five columns. With IN-PROCESS-TEST
# (test_window_win32.exe), that test runs first on the small screen: the
# grid's cells named for a screen reader, its keys.
#   wine_variations_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE [IN-PROCESS-TEST]
set -euo pipefail
if [ -z "${ORVENIT_GRID_MAGNIFICATION:-}" ]; then
    for screen in 1280x1024:1:3 2600x2200:2:3 1366x768:1:5; do
        shape=${screen#*:}
        ORVENIT_GRID_MAGNIFICATION=${shape%:*} ORVENIT_GRID_COLUMNS=${shape#*:} ORVENIT_GRID_SCREEN=${screen%%:*} \
            bash "$0" "$@"
    done
    echo "1 passed, 0 failed"
    exit 0
fi
m=$ORVENIT_GRID_MAGNIFICATION columns=$ORVENIT_GRID_COLUMNS in_process=${6:-}
source "$(dirname "$0")/prelude.sh" "$ORVENIT_GRID_SCREEN" -- "$@"
if [ -n "$in_process" ] && [ "$m" = 1 ]; then
    timeout 120 wine "$in_process" --gtest_brief=1 >"$work/in_process.log" 2>&1 ||
        { cat "$work/in_process.log" >&2; fail "the grid's in-process test failed"; }
fi
source "$(dirname "$0")/../scenarios/variations.sh"
