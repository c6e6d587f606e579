#!/usr/bin/env bash
# A long job ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT leaves no temporary
# file beside its target and ends as killed by that signal, even where /proc
# is missing (a container), so that the temporary file has a name: /proc is
# hidden under an empty tmpfs in a private mount namespace, so nothing outside
# the test sees it.
set -uo pipefail
render=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=tests/tools/private_namespace.sh
source "$(dirname "$0")/private_namespace.sh"
in_private_namespace "/proc cannot be hidden" "$0" "$render"

work=$2
mount -t tmpfs -o size=16k tmpfs /proc || { echo "SKIPPED: cannot mount a tmpfs over /proc"; exit 77; }
[ ! -e /proc/self ] || fail "/proc is still there"
ulimit -c 0  # SIGQUIT's default action dumps a core
cd "$work" || fail "no work folder"
out=$work/out
mkdir -p "$out"

for signal in INT TERM HUP QUIT; do
    rm -rf "${out:?}"/* "$out"/.[!.]* 2>/dev/null
    printf 'the sheet saved yesterday\n' >"$out/sheet.png"
    cp "$out/sheet.png" "$work/old.png"
    # A background job of a script starts with SIGINT and SIGQUIT ignored;
    # the renderer is given the defaults, as a command typed at a prompt has.
    # The x16 sheet of the longest sweep takes seconds: the signal comes while
    # it is being written.
    env --default-signal "$render" --quiet --sweep sub=-140..180 --scale 16 -o "$out/sheet.png" &
    pid=$!
    for ((i = 0; i < 1000; i++)); do
        compgen -G "$out/.sheet.png.*" >/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    compgen -G "$out/.sheet.png.*" >/dev/null || { kill -KILL "$pid"; fail "SIG$signal: no named temporary file seen"; }
    kill -s "$signal" "$pid"
    wait "$pid"
    status=$?
    expected=$((128 + $(kill -l "$signal")))
    [ "$status" -eq "$expected" ] || fail "SIG$signal: exit status $status, expected $expected"
    left=$(cd "$out" && ls -A | tr '\n' ' ')
    [ "$left" = "sheet.png " ] || fail "SIG$signal: files left: $left"
    cmp -s "$out/sheet.png" "$work/old.png" || fail "SIG$signal: the existing file changed"
done
echo "1 passed, 0 failed (SIGINT, SIGTERM, SIGHUP and SIGQUIT without /proc)"
