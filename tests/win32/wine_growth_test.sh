#!/usr/bin/env bash
# "Ako rastie…" in the Windows window under Wine on a virtual X screen
# (tests/scenarios/growth.sh).
#   wine_growth_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
set -euo pipefail
source "$(dirname "$0")/prelude.sh" 1280x1024 -- "$@"
# The view's picture lies 8 inside its client area, which is the X window.
growth_left=8 growth_top=8
source "$(dirname "$0")/../scenarios/growth.sh"
