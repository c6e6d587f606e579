#!/usr/bin/env bash
# Time and peak resident memory (GNU time's "Maximum resident set size") of
# the renderer's largest outputs: the contact sheet of the longest sweep at
# the largest magnification, as square and as wide as the options allow, the
# animation of the same sweep, and the tallest sheet.
#
#   bash bench/large_output.sh [BUILD_DIR]
#
# BUILD_DIR is a Release build (default build-perf:
#   cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=Release && cmake --build build-perf).
# Needs /usr/bin/time (GNU time) and about 80 MB of disk; takes about ten
# minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
render=$build/tools/orvenit-render
[[ -x /usr/bin/time ]] || { echo "large_output: GNU time is not installed (apt-get install time)" >&2; exit 1; }
[[ -x $render ]] || { echo "large_output: $render is missing; build $build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure NAME ARGS...: one run, its wall time, peak memory and output size.
measure() {
    local name=$1 status=0
    shift
    /usr/bin/time -v -o "$work/time" "$render" "$@" -o "$work/$name" 2>"$work/stderr" || status=$?
    local wall peak size
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time")
    peak=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f MiB", $2 / 1024}' "$work/time")
    size=$( [[ -f $work/$name ]] && stat -c %s "$work/$name" || echo 0)
    printf '  %-58s %9s %11s %12s bytes' "$*" "$wall" "$peak" "$size"
    [[ $status -eq 0 ]] || printf '  exit %d: %s' "$status" "$(cat "$work/stderr")"
    echo
    rm -f "$work/$name"
}

echo "orvenit-render, wall time, peak resident memory, output size:"
measure sheet.png --sweep sub=-140..180 --scale 16
measure wide.png --sweep sub=-140..180 --scale 16 --columns 64
measure tall.png --sweep sub=-140..180 --scale 11 --columns 1
measure film.gif --sweep sub=-140..180 --scale 16
