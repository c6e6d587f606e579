#!/usr/bin/env bash
# The redraw benchmark built for Windows and run under Wine against the Linux
# build on the same machine: the same arithmetic, so a slower Windows figure
# would show a code-generation fault.
#
#   bash bench/windows_redraw.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR is a Linux Release build with the benchmarks (default build-perf:
#   cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=Release -DORVENIT_BENCH=ON && cmake --build build-perf).
# The Windows benchmark is built by scripts/cross-windows.sh bench. Each round
# runs the Linux and the Windows benchmark once each, one after the other, so
# that whatever else the machine does falls on both alike; the medians of
# ROUNDS rounds (default 5, each of 5 repetitions) are compared.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
rounds=${2:-5}
linux=$build/bench/bench_kresli
windows=build-windows/bench/bench_kresli.exe
[[ -x $linux ]] || { echo "windows_redraw: $linux is missing; build $build with -DORVENIT_BENCH=ON first" >&2; exit 1; }
# Builds (or brings up to date) the Windows benchmark; its one run is short.
if ! bash scripts/cross-windows.sh bench --benchmark_filter=BM_Kresli/heaviest:0 --benchmark_min_time=0.01 \
    >/tmp/windows_redraw.$$.log 2>&1; then
    cat /tmp/windows_redraw.$$.log >&2
    rm -f /tmp/windows_redraw.$$.log
    exit 1
fi
rm -f /tmp/windows_redraw.$$.log

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
options=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json)
for round in $(seq "$rounds"); do
    "$linux" "${options[@]}" >"$work/linux-$round.json" 2>/dev/null
    bash scripts/cross-windows.sh bench "${options[@]}" 2>/dev/null | sed -n '/^{/,/^}/p' >"$work/windows-$round.json"
done

python3 - "$work" "$rounds" <<'PYTHON'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
def medians(system):
    times = {}
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{system}-{r}.json"))["benchmarks"]:
            if b.get("aggregate_name") == "median":
                times.setdefault(b["run_name"], []).append(b["real_time"] / 1000 if b["time_unit"] == "ns" else b["real_time"])
    return {name: statistics.median(t) for name, t in times.items()}
linux, windows = medians("linux"), medians("windows")
print(f"{'benchmark':32} {'Linux µs':>10} {'Wine µs':>10} {'Wine ÷ Linux':>13}")
for name in linux:
    if name in windows:
        print(f"{name:32} {linux[name]:10.2f} {windows[name]:10.2f} {windows[name] / linux[name]:13.2f}")
PYTHON
