#!/usr/bin/env bash
# Green every time: runs a built tree's whole suite many times in a row, and
# each window test many times while whole suites run beside it, so that a test
# that fails one run in ten shows. Stops at the first failure and names it.
#   bash scripts/repeat_check.sh [BUILD] [RUNS] [REPEATS]
# BUILD defaults to build/ (as scripts/test.sh makes it), RUNS to 20 whole
# suites at -j$(nproc) and 20 at -j 2, REPEATS to 30 of each window test. The
# Wine window is repeated too when build-windows/ holds the Windows window
# (bash scripts/cross-windows.sh makes it).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}") runs=${2:-20} repeats=${3:-30}
[ -f "$build/CTestTestfile.cmake" ] || { echo "repeat_check: $build is not a built tree" >&2; exit 2; }
logs=$(mktemp -d)
started=$SECONDS

whole_suites() {  # JOBS RUNS
    local i
    for i in $(seq "$2"); do
        (cd "$build" && ctest -j "$1" --output-on-failure) >"$logs/suite.log" 2>&1 || {
            cat "$logs/suite.log" >&2
            echo "repeat_check: the suite failed at -j $1 on run $i of $2" >&2
            return 1
        }
    done
    echo "repeat_check: $2 whole suites in a row passed at -j $1"
}
whole_suites "$(nproc)" "$runs"
whole_suites 2 "$runs"

# A whole suite again and again beside the window tests, until they are done.
beside() {
    while [ ! -e "$logs/done" ]; do (cd "$build" && ctest -j "$(nproc)" -E "$1") >/dev/null 2>&1 || true; done
}
# Every window test of tests/window_tests.txt that ctest runs.
windows="^($(awk '/^[a-z]/ && $2 != "wine" { print $1 }' tests/window_tests.txt | paste -sd '|'))\$"
beside "$windows" &
load=$!
trap 'touch "$logs/done"; wait "$load" 2>/dev/null || true; rm -rf "$logs"' EXIT
(cd "$build" && ctest -R "$windows" --repeat "until-fail:$repeats" --output-on-failure) >"$logs/windows.log" 2>&1 || {
    cat "$logs/windows.log" >&2
    echo "repeat_check: a window test failed within $repeats repeats beside a whole suite" >&2
    exit 1
}
echo "repeat_check: each window test passed $repeats repeats beside a whole suite"

if [ -x build-windows/app_win32/orvenit.exe ] && command -v wine >/dev/null; then
    # shellcheck source=scripts/windows/environment.sh
    source scripts/windows/environment.sh
    export ORVENIT_QT_WINDOW=$build/app/orvenit
    mapfile -t wine_tests < <(awk '/^[a-z]/ && $2 == "wine" { print $1 " " $3 }' tests/window_tests.txt)
    for i in $(seq "$repeats"); do
        for test in "${wine_tests[@]}"; do
            bash "tests/${test#* }" "$window" "$build/tools/orvenit-render" "$(realpath "$build/tests/close-window")" \
                "$(realpath "$build/tests/silent-clipboard-owner")" "$(realpath "$build/tests/drop-file")" \
                "$out/tests/test_window_win32.exe" >"$logs/wine.log" 2>&1 || {
                cat "$logs/wine.log" >&2
                echo "repeat_check: ${test% *} failed on run $i of $repeats beside a whole suite" >&2
                exit 1
            }
        done
    done
    echo "repeat_check: the Wine window passed $repeats repeats beside a whole suite"
fi
echo "repeat_check: passed in $((SECONDS - started)) s"
