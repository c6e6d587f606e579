#!/usr/bin/env bash
# CPU time (user + system), wall time, peak resident memory (GNU time's
# "Maximum resident set size") and size of the renderer's outputs: the first
# picture, the heaviest, the contact sheet of the longest sweep at x8 and x16
# and its x16 animation; with "all", also the sheets as wide and as tall as the
# options allow. Then, when the build has bench/png_compression, the floor of
# each PNG: the CPU time zlib alone takes to compress its rows as the encoder
# filtered them (bench/png_compression FILE.png, without "floor", also tries
# the other filters and zlib settings on them).
#
#   bash bench/large_output.sh [BUILD_DIR] [all]
#
# BUILD_DIR is a Release build (default build-perf:
#   cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=Release -DORVENIT_BENCH=ON && cmake --build build-perf).
# Any older build's renderer can be measured the same way, for a before and
# after. Needs /usr/bin/time (GNU time) and about 100 MB of disk; CPU time is
# the figure to compare on a busy machine (the load is printed).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
cases=${2:-}
render=$build/tools/orvenit-render
compression=$build/bench/png_compression
[[ -x /usr/bin/time ]] || { echo "large_output: GNU time is not installed (apt-get install time)" >&2; exit 1; }
[[ -x $render ]] || { echo "large_output: $render is missing; build $build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure NAME ARGS...: one run, its CPU and wall time, peak memory and output
# size; the output is kept as $work/NAME.
measure() {
    local name=$1 status=0
    shift
    /usr/bin/time -f '%U %S %e %M' -o "$work/time" "$render" "$@" --quiet -o "$work/$name" 2>"$work/stderr" ||
        status=$?
    local cpu wall peak size
    read -r cpu wall peak < <(awk '{printf "%.2fs %.2fs %.1fMiB\n", $1 + $2, $3, $4 / 1024}' "$work/time")
    size=$( [[ -f $work/$name ]] && stat -c %s "$work/$name" || echo 0)
    printf '  %-12s %-50s %9s %10s %10s %11s bytes' "$name" "$*" "$cpu" "$wall" "$peak" "$size"
    [[ $status -eq 0 ]] || printf '  exit %d: %s' "$status" "$(cat "$work/stderr")"
    echo
}

heaviest=(--vyska 28 --linearita 20 --dlzka 100 --sub 180)
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "orvenit-render ($render): CPU time (user + system), wall time, peak resident memory, output size:"
measure first.png
measure heaviest.png "${heaviest[@]}"
measure sheet8.png --sweep sub=-140..180 --scale 8
measure sheet16.png --sweep sub=-140..180 --scale 16
measure film.gif --sweep sub=-140..180 --scale 16
rm -f "$work/film.gif"
if [[ $cases == all ]]; then
    measure wide.png --sweep sub=-140..180 --scale 16 --columns 64
    rm -f "$work/wide.png"
    measure tall.png --sweep sub=-140..180 --scale 11 --columns 1
    rm -f "$work/tall.png"
fi
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ -x $compression ]]; then
    for name in first.png heaviest.png sheet8.png sheet16.png; do "$compression" "$work/$name" floor; done
fi
