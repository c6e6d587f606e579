#!/usr/bin/env bash
# Without a display the program says so in one line and exits non-zero,
# instead of the toolkit's abort.
set -uo pipefail
orvenit=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

for display in "" ":97"; do
    err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$orvenit" 2>&1 >/dev/null)
    status=$?
    [ "$status" -ne 0 ] || fail "exit status 0 with DISPLAY='$display'"
    [ "$status" -lt 128 ] || fail "killed by a signal ($status) with DISPLAY='$display'"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "more than one line: $err"
    case "$err" in *"cannot open a display"*) ;; *) fail "unclear message: $err" ;; esac
done
echo "1 passed, 0 failed"
