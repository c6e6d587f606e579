#!/usr/bin/env bash
# Opening pictures in the Windows window under Wine on a virtual X screen
# (tests/scenarios/open.sh), as in the Qt window: the command line and the
# dialog take the file's Windows name.
#   wine_open_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
set -euo pipefail
source "$(dirname "$0")/prelude.sh" 1280x1024 -- "$@"
source "$(dirname "$0")/../scenarios/open.sh"
