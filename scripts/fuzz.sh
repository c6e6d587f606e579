#!/usr/bin/env bash
# Builds the fuzz targets with Clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each for a bounded time
# (ORVENIT_FUZZ_SECONDS, 20 by default) from its seeds: the files Orvenit's
# writers make (write_seeds) and the regression corpus in tests/fuzz/regressions/.
# An input that fails is kept in build-fuzz/artifacts/; copy it into
# tests/fuzz/regressions/TARGET/ once mended, so that every build replays it.
# Without Clang or libFuzzer it says so and exits 77 (skipped). Targets named
# as arguments run alone.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ORVENIT_FUZZ_SECONDS:-20}
jobs=$(nproc)
targets=(recipe recipe_in_file png_reader gif_reader settings_file)
if (($#)); then targets=("$@"); fi  # some of them only

if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
    echo "fuzz: SKIPPED: no clang (Debian's clang and libfuzzer-14-dev)"
    exit 77
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
    echo "fuzz: SKIPPED: clang cannot link libFuzzer (libfuzzer-14-dev)"
    exit 77
fi

cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVENIT_GUI=OFF -DORVENIT_BENCH=OFF -DORVENIT_TESTS=ON -DORVENIT_SANITIZE=ON -DORVENIT_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target write_seeds "${targets[@]/#/fuzz_}"

rm -rf build-fuzz/seeds build-fuzz/corpus build-fuzz/artifacts
mkdir -p build-fuzz/artifacts
build-fuzz/tests/fuzz/write_seeds build-fuzz/seeds
failed=()
for t in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$t"
    echo "fuzz: $t for ${seconds} s"
    if ! build-fuzz/tests/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$t-" \
        "build-fuzz/corpus/$t" "build-fuzz/seeds/$t" "tests/fuzz/regressions/$t" >"build-fuzz/$t.log" 2>&1; then
        tail -n 40 "build-fuzz/$t.log"
        failed+=("$t")
    fi
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "build-fuzz/$t.log" | sed "s/^/fuzz: $t: /" || true
done
if ((${#failed[@]})); then
    echo "fuzz: FAILED: ${failed[*]} (inputs in build-fuzz/artifacts/)"
    exit 1
fi
echo "fuzz: every target ran ${seconds} s without a fault"
