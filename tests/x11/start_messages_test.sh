#!/usr/bin/env bash
# When the window cannot start, the program says why in one line and exits
# non-zero, never by a signal: a display that cannot be opened is named as
# such, any other platform failure names the plugin and its reason. Once it
# runs, the toolkit's own warnings are escaped lines of the program's too.
set -uo pipefail
orvenit=$(realpath "$1")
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

# A style whose name commands the terminal: Qt warns, naming it, and the
# warning reaches the terminal escaped, one line, no ESC or BEL byte. Under
# the C locale, and with no locale at all, that line is all: the window
# starts without a word about the character type.
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
style=$'bad\e[31mRED\e]0;pwn\a'
escaped='orvenit: QApplication: invalid style override '\''bad\x1b[31mRED\x1b]0;pwn\x07'\'' passed, ignoring it.\n\tAvailable styles: '
for locale in LANG=C.UTF-8 LANG=C LC_ALL=POSIX "-u LANG"; do
    (cd "$work" && exec env -u WAYLAND_DISPLAY -u LC_ALL -u LC_CTYPE -u LANGUAGE $locale QT_QPA_PLATFORM=offscreen \
        QT_STYLE_OVERRIDE="$style" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" "$orvenit" \
        2>"$work/err" >/dev/null) &
    pid=$!
    # Until the warning is there (it comes as the window starts), or the
    # program ended.
    for _ in $(seq 600); do
        grep -q 'Available styles' "$work/err" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    err=$(cat "$work/err")
    [[ "$err" == "$escaped"* && "$err" != *$'\n'* ]] ||
        fail "with $locale, the toolkit's warning is not one escaped line: $(printf '%s' "$err" | od -c | head -5)"
    ! LC_ALL=C grep -q $'[\x1b\x07]' "$work/err" || fail "with $locale, a raw ESC or BEL byte on standard error"
done
echo "8 passed, 0 failed"
