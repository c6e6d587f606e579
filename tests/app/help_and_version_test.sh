#!/usr/bin/env bash
# `orvenit --help` (-h) and `--version` answer without any display, before the
# toolkit starts: on standard output, nothing on standard error, exit 0. A bad
# recipe is refused before a display is sought: exit 2 with its one line. A
# failed write to standard output exits 1 with one line, as the renderer does.
#   help_and_version_test.sh ORVENIT VERSION
set -uo pipefail
orvenit=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
passed=0

# run ARGS...: the program without a display; sets out, err, status.
run() {
    local files
    files=$(mktemp -d)
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$orvenit" "$@" >"$files/out" 2>"$files/err"
    status=$?
    out=$(cat "$files/out") err=$(cat "$files/err")
    rm -rf "$files"
}

run --version
[ "$status" -eq 0 ] || fail "--version exited $status: $err"
[ "$out" = "orvenit $version" ] || fail "--version printed '$out'"
[ -z "$err" ] || fail "--version wrote to standard error: $err"
passed=$((passed + 1))

# --help wins over a bad recipe, and any other argument stays ignored.
for arguments in "--help" "-h" "--recipe bogus --help" "-platform offscreen --help --version"; do
    # shellcheck disable=SC2086
    run $arguments
    [ "$status" -eq 0 ] || fail "$arguments exited $status: $err"
    [[ "$out" == "Usage: orvenit "* && "$out" == *"--recipe R"* ]] || fail "$arguments printed: $out"
    [ -z "$err" ] || fail "$arguments wrote to standard error: $err"
    passed=$((passed + 1))
done

# A bad recipe is told before any display is needed: its line alone, status 2.
run --recipe orv1.v010
[ "$status" -eq 2 ] || fail "a bad recipe without a display exited $status: $err"
[ "$err" = "orvenit: --recipe: recipe 'orv1.v010': has 2 dot-separated fields, expected 7 (orv1.vN.lN.dN.sN.rN.fN)" ] ||
    fail "a bad recipe without a display said: $err"
passed=$((passed + 1))

# A full standard output is a failure, said in one line.
for option in --help --version; do
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$orvenit" "$option" 2>&1 >/dev/full)
    status=$?
    [ "$status" -eq 1 ] || fail "$option to a full disk exited $status"
    [ "$err" = "orvenit: cannot write to standard output: No space left on device" ] ||
        fail "$option to a full disk said: $err"
    passed=$((passed + 1))
done
echo "$passed passed, 0 failed"
