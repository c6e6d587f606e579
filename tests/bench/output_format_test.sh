#!/usr/bin/env bash
# bench_kresli in each --benchmark_format: JSON and CSV with nothing else on
# standard output (the redraw ÷ floor ratios go to standard error there), the
# console table with the ratios below it. Each run times two benchmarks for a
# millisecond: the output is checked, never the times.
set -uo pipefail
bench=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v python3 >/dev/null || { echo "SKIPPED: python3 not found"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
    "$bench" --benchmark_filter='^BM_(Kresli|PhysicalFloor)/heaviest:0$' --benchmark_min_time=0.001 "$@" \
        >"$work/out" 2>"$work/err" || fail "bench_kresli $* exited with $?: $(cat "$work/err")"
}
ratio='BM_Kresli/heaviest:0 / BM_PhysicalFloor/heaviest:0: [0-9]'

run --benchmark_format=json
python3 - "$work/out" <<'PY' || fail "--benchmark_format=json: standard output is not the benchmarks' JSON"
import json, sys
names = [b["name"] for b in json.load(open(sys.argv[1]))["benchmarks"]]
assert names == ["BM_Kresli/heaviest:0", "BM_PhysicalFloor/heaviest:0"], names
PY
grep -q "$ratio" "$work/err" || fail "--benchmark_format=json: no ratio on standard error"

run --benchmark_format=csv
python3 - "$work/out" <<'PY' || fail "--benchmark_format=csv: standard output is not the benchmarks' CSV"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
assert rows[0][0] == "name" and all(len(r) == len(rows[0]) for r in rows), rows
assert [r[0] for r in rows[1:]] == ["BM_Kresli/heaviest:0", "BM_PhysicalFloor/heaviest:0"], rows
PY
grep -q "$ratio" "$work/err" || fail "--benchmark_format=csv: no ratio on standard error"

run
grep -q "^BM_Kresli/heaviest:0 " "$work/out" || fail "console format: no table on standard output"
grep -q "$ratio" "$work/out" || fail "console format: no ratio below the table"
echo "JSON, CSV and console output as expected"
