#!/usr/bin/env bash
# When the window cannot start, the program says why in one line and exits
# non-zero, never by a signal: a display that cannot be opened is named as
# such, any other platform failure names the plugin and its reason.
set -uo pipefail
orvenit=$1
source "$(dirname "$0")/../window_helpers.sh"

# expect EXPECTED_TEXT ENV...: one line on standard error containing the text.
expect() {
    local wanted=$1
    shift
    local err status
    err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$orvenit" 2>&1 >/dev/null)
    status=$?
    [ "$status" -ne 0 ] || fail "exit status 0 with $*"
    [ "$status" -lt 128 ] || fail "killed by a signal ($status) with $*"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "not one line with $*: $err"
    case "$err" in *"$wanted"*) ;; *) fail "with $*: expected '$wanted' in: $err" ;; esac
}

expect "cannot open a display (DISPLAY not set)" -u DISPLAY
expect "cannot open a display (DISPLAY=':97')" DISPLAY=:97
# A display name with a newline in it cannot break the line.
expect "cannot open a display (DISPLAY=':97\n')" DISPLAY=$':97\n'
# The display is fine, the plugin is not: the message must not blame the display.
expect "the Qt platform plugin 'bogus' cannot start: 'Could not find the Qt platform plugin \"bogus\"" \
    DISPLAY=:0 QT_QPA_PLATFORM=bogus
echo "4 passed, 0 failed"
