#!/usr/bin/env bash
# Opening pictures in the Qt window under Xvfb (tests/scenarios/open.sh).
#   xvfb_open_test.sh ORVENIT ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
set -euo pipefail
source "$(dirname "$0")/prelude.sh" 1280x1024 -- "$@"
source "$(dirname "$0")/../scenarios/open.sh"
