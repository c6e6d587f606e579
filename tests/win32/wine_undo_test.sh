#!/usr/bin/env bash
# Undo and redo in the Windows window under Wine on a virtual X screen
# (tests/scenarios/undo.sh), as in the Qt window.
#   wine_undo_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
set -euo pipefail
source "$(dirname "$0")/prelude.sh" 1280x1024 -- "$@"
source "$(dirname "$0")/../scenarios/undo.sh"
