#!/usr/bin/env bash
# Builds Orvenit for 64-bit Windows into build-windows/ against the libraries
# in build-windows/deps (scripts/windows/libraries.sh): both programs and the
# core's tests, with `programs` the programs alone, with `bench` the redraw
# benchmark. The programs may import only from Windows' own libraries, never
# from the compiler's or ours.
#   build.sh [programs | bench]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/environment.sh

configure=(-S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORVENIT_WINDOWS_PREFIX="$deps"
           -DCMAKE_BUILD_TYPE=Release -DORVENIT_GUI=OFF -DORVENIT_TESTS=ON -DORVENIT_WERROR=ON)
if [ "${1:-}" = bench ]; then
    cmake "${configure[@]}" -DORVENIT_BENCH=ON >/dev/null
    exec cmake --build "$out" -j "$jobs" --target bench_kresli
fi
cmake "${configure[@]}" -DORVENIT_BENCH=OFF >/dev/null
# The build runs the icon drawer under Wine.
wine_ready
targets=(orvenit-render orvenit_win32)
[ "${1:-}" = programs ] || targets+=(test_raster test_system test_picture test_render test_window_win32)
cmake --build "$out" -j "$jobs" --target "${targets[@]}"

for exe in "$renderer" "$window"; do
    imports=$("$host-objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
    foreign=$(grep -viE '^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|advapi32|msvcrt|ole32|shlwapi)\.dll$' <<<"$imports" || true)
    [ -z "$foreign" ] || { echo "FAIL: ${exe##*/} needs libraries Windows does not have: $foreign" >&2; exit 1; }
done
