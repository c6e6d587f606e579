#!/usr/bin/env bash
# Undo and redo in the Qt window under Xvfb (tests/scenarios/undo.sh).
#   xvfb_undo_test.sh ORVENIT ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
set -euo pipefail
source "$(dirname "$0")/prelude.sh" 1600x1200 -- "$@"
source "$(dirname "$0")/../scenarios/undo.sh"
