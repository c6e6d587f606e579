#!/usr/bin/env bash
# "Ako rastie…" in the Qt window under Xvfb (tests/scenarios/growth.sh).
#   xvfb_growth_test.sh ORVENIT ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
set -euo pipefail
source "$(dirname "$0")/prelude.sh" 1600x1200 -- "$@"
# The view's picture lies inside the dialog's layout margins.
growth_left=11 growth_top=11
source "$(dirname "$0")/../scenarios/growth.sh"
