#!/usr/bin/env bash
# How fast the window takes slider key presses, against a bare Qt window with
# one slider: under Xvfb, PRESSES presses (Right and Left in turn, so that each
# one moves the slider and the program draws a new picture for it) are
# injected through XTEST as fast as the server takes them, and timed until the
# window shows the position the last one leads to (bench/key_burst.cpp).
#
#   bash bench/key_burst.sh [BUILD_DIR] [PRESSES] [ROUNDS]
#
# BUILD_DIR is a Release build with the benchmarks (default build-perf:
#   cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=Release -DORVENIT_BENCH=ON &&
#   cmake --build build-perf). Needs Xvfb, xdotool and xwininfo, and libXtst
# for key_burst (libxtst-dev). Two cases: the start values, and height 28
# (the program started from a recipe). Each round runs the bare window and the
# program once; the medians of ROUNDS rounds (default 5) are compared.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
presses=${2:-2000}
rounds=${3:-5}
orvenit=$build/app/orvenit
bare=$build/bench/bare_window
burst=$build/bench/key_burst
for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "key_burst: $tool is not installed" >&2; exit 1; }
done
for program in "$orvenit" "$bare" "$burst"; do
    [[ -x $program ]] || { echo "key_burst: $program is missing; build $build with the benchmarks" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb= window=
cleanup() {
    if [[ -n $window ]]; then kill "$window" 2>/dev/null || true; fi
    if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
who=key_burst
# shellcheck source=bench/xvfb_server.sh
source bench/xvfb_server.sh

# rate TITLE FIRST WATCH COMMAND...: starts COMMAND, finds its window by
# TITLE, bursts; sets last_rate to the presses per second. WATCH "picture"
# keeps the watched pixels right of the program's picture, whose random plants
# differ each time.
rate() {
    local title=$1 first=$2 watch=$3
    shift 3
    "$@" 2>>"$work/stderr" &
    window=$!
    local wid=
    for _ in $(seq 300); do
        wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
        [[ -n $wid ]] && break
        sleep 0.1
    done
    [[ -n $wid ]] || { echo "key_burst: no window for $*" >&2; cat "$work/stderr" >&2; exit 1; }
    sleep 0.5
    local area=()
    if [[ $watch == picture ]]; then
        local info w h
        info=$(xwininfo -id "$wid")
        w=$(awk '/Width:/ {print $2}' <<<"$info")
        h=$(awk '/Height:/ {print $2}' <<<"$info")
        # The picture control ends before column 268 at 96 dpi.
        area=(268 0 $((w - 268)) "$h")
    fi
    local line
    line=$("$burst" "$wid" "$first" "$presses" "${area[@]}")
    kill "$window" 2>/dev/null || true
    wait "$window" 2>/dev/null || true
    window=
    echo "  $*: $line"
    last_rate=$(awk '{print $(NF - 1)}' <<<"$line")
    [[ -n $last_rate ]] || { echo "key_burst: no rate from $*" >&2; exit 1; }
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# case NAME VALUE FIRST PROGRAM-ARGS...
run_case() {
    local name=$1 value=$2 first=$3
    shift 3
    local bare_rates=() program_rates=()
    echo "$name: $presses presses, $rounds rounds"
    for ((r = 0; r < rounds; r++)); do
        rate '^bare window$' "$first" all "$bare" slider 1 28 "$value"
        bare_rates+=("$last_rate")
        rate '^Orvenit / ' "$first" picture "$orvenit" "$@"
        program_rates+=("$last_rate")
    done
    local b p
    b=$(printf '%s\n' "${bare_rates[@]}" | median)
    p=$(printf '%s\n' "${program_rates[@]}" | median)
    results+=("$(printf '%s: bare Qt window %.0f presses/s, Orvenit %.0f presses/s, ratio %.2f' \
        "$name" "$b" "$p" "$(awk -v p="$p" -v b="$b" 'BEGIN {print p / b}')")")
}

results=()
run_case "start values (H 10)" 10 Right
run_case "height 28" 28 Left --recipe orv1.v28.l5.d2.s0.r0.f1
echo "medians:"
printf '  %s\n' "${results[@]}"
