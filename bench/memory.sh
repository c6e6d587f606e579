#!/usr/bin/env bash
# Peak resident memory (GNU time's "Maximum resident set size"): the window
# against a bare Qt window with one label, both shown under Xvfb for a few
# seconds and then ended; the renderer against a C++ "hello world" built by the
# same compiler with the same flags.
#
#   bash bench/memory.sh [BUILD_DIR] [SECONDS]
#
# BUILD_DIR is a Release build with the benchmarks (default build-perf:
#   cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=Release -DORVENIT_BENCH=ON &&
#   cmake --build build-perf). Needs /usr/bin/time (GNU time) and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
seconds=${2:-3}
orvenit=$build/app/orvenit
bare=$build/bench/bare_window
render=$build/tools/orvenit-render
flags_file=$build/tools/CMakeFiles/orvenit-render.dir/flags.make
[[ -x /usr/bin/time ]] || { echo "memory: GNU time is not installed (apt-get install time)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "memory: Xvfb is not installed" >&2; exit 1; }
for program in "$orvenit" "$bare" "$render" "$flags_file"; do
    [[ -e $program ]] || { echo "memory: $program is missing; build $build with the benchmarks" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
    if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

cxx=$(sed -n 's/^# compile CXX with //p' "$flags_file")
read -r -a cxx_flags <<<"$(sed -n 's/^CXX_FLAGS = //p' "$flags_file")"
printf '#include <iostream>\nint main() { std::cout << "hello world\\n"; }\n' >"$work/hello.cpp"
"$cxx" "${cxx_flags[@]}" "$work/hello.cpp" -o "$work/hello"

who=memory
# shellcheck source=bench/xvfb_server.sh
source bench/xvfb_server.sh

# peak COMMAND...: the largest resident set, in KiB, of COMMAND and whatever
# it waited for. A window is ended by timeout after SECONDS; GNU time counts
# the program as timeout's child.
peak() {
    /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>>"$work/stderr" || true
    awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time"
}

window=$(peak timeout -s TERM "$seconds" "$orvenit")
label=$(peak timeout -s TERM "$seconds" "$bare" label)
hello=$(peak "$work/hello")
lines=$(peak "$render" --lines)
png=$(peak "$render" -o "$work/x.png")

mib() { awk -v k="$1" 'BEGIN {printf "%.1f MiB", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "peak resident set size:"
echo "  Orvenit window:                     $(mib "$window")"
echo "  bare Qt window with one label:      $(mib "$label")   ratio $(ratio "$window" "$label")"
echo "  hello world:                        $(mib "$hello")"
echo "  orvenit-render --lines:             $(mib "$lines")   ratio $(ratio "$lines" "$hello")"
echo "  orvenit-render -o PNG:              $(mib "$png")   ratio $(ratio "$png" "$hello")"
