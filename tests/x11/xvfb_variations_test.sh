#!/usr/bin/env bash
# The grid of variations in the Qt window under Xvfb
# (tests/scenarios/variations.sh), on three screens: a small one shows the grid
# at its picture's size, a large one at twice it, a laptop's in five columns.
#   xvfb_variations_test.sh ORVENIT ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
set -euo pipefail
if [ -z "${ORVENIT_GRID_MAGNIFICATION:-}" ]; then
    for screen in 1600x1200:1:3 2600x2200:2:3 1366x768:1:5; do
        shape=${screen#*:}
        ORVENIT_GRID_MAGNIFICATION=${shape%:*} ORVENIT_GRID_COLUMNS=${shape#*:} ORVENIT_GRID_SCREEN=${screen%%:*} \
            bash "$0" "$@"
    done
    echo "1 passed, 0 failed"
    exit 0
fi
m=$ORVENIT_GRID_MAGNIFICATION columns=$ORVENIT_GRID_COLUMNS
source "$(dirname "$0")/prelude.sh" "$ORVENIT_GRID_SCREEN" -- "$@"
source "$(dirname "$0")/../scenarios/variations.sh"
