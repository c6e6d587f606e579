#!/usr/bin/env bash
# Builds Orvenit for 64-bit Windows with Debian's mingw-w64 compiler into
# build-windows/, runs the core's tests as Windows programs under Wine, checks
# that the Windows renderer says and draws exactly what the Linux one does,
# drives the window under Wine, and makes the release files.
#   cross-windows.sh               all of it (the steps are scripts/windows/*.sh)
#   cross-windows.sh render ARGS   run the Windows renderer with ARGS under Wine
#   cross-windows.sh window ARGS   run the Windows window with ARGS under Wine on $DISPLAY
#   cross-windows.sh bench ARGS    build the benchmark for Windows and run it under Wine with ARGS
# The default run makes dist/orvenit-VERSION-windows-x86_64.zip and .msi.
# ORVENIT_NATIVE_RENDER names the Linux renderer to compare with.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/environment.sh

case "${1:-}" in
    render) shift; wine_ready; exec wine "$renderer" "$@" ;;
    window) shift; wine_ready; exec wine "$window" "$@" ;;
    bench) shift; mode=bench ;;
    "") mode=build ;;
    *) echo "usage: cross-windows.sh [render ARGS... | window ARGS... | bench ARGS...]" >&2; exit 2 ;;
esac

started=$SECONDS
stage_start=$SECONDS
stage() {
    local now=$SECONDS
    [ -n "${stage_name:-}" ] && echo "windows: $stage_name took $((now - stage_start)) s"
    stage_name=$1
    stage_start=$now
}

stage "installing packages"
if [ "$mode" = bench ]; then bash scripts/windows/packages.sh bench; else bash scripts/windows/packages.sh; fi
stage "building the libraries for Windows"
bash scripts/windows/libraries.sh

if [ "$mode" = bench ]; then
    stage "building Google Benchmark and the benchmark for Windows"
    bash scripts/windows/libraries.sh benchmark
    bash scripts/windows/build.sh bench
    stage "running the benchmark under Wine"
    keep_wine_running
    wine "$out/bench/bench_kresli.exe" "$@"
    stage ""
    exit 0
fi

# The build runs the icon drawer under Wine too.
stage "starting Wine"
keep_wine_running
stage "building Orvenit for Windows"
bash scripts/windows/build.sh
stage "packing the zip and the installer"
bash scripts/windows/pack.sh
bash scripts/windows/installer.sh

stage "running the platform's, the picture's and the renderer's tests under Wine"
for t in test_raster test_system test_picture test_render; do
    wine "$out/tests/$t.exe" --gtest_brief=1
done

stage "comparing the renderer with the Linux one"
native=${ORVENIT_NATIVE_RENDER:-build/tools/orvenit-render}
[ -x "$native" ] || { cmake -S . -B build >/dev/null && cmake --build build -j "$jobs" --target orvenit-render; }
bash scripts/compare_renderers.sh windows "$native" wine "$renderer"
# Devices are written through, never replaced.
devices=$(mktemp -d)
(cd "$devices" && wine "$renderer" --vyska 4 -o NUL && wine "$renderer" --vyska 4 --format svg -o nul) ||
    { echo "FAIL: writing to NUL" >&2; exit 1; }
[ -z "$(ls "$devices")" ] || { echo "FAIL: writing to NUL made a file: $(ls "$devices")" >&2; exit 1; }
rm -rf "$devices"
# The window answers -h, --help and --version without a display, and refuses a
# bad recipe before it needs one: its line, status 2.
[ "$(env -u DISPLAY wine "$window" --version)" = "orvenit $version" ] ||
    { echo "FAIL: orvenit.exe --version without a display" >&2; exit 1; }
env -u DISPLAY wine "$window" -h | grep -q '^Usage: orvenit ' ||
    { echo "FAIL: orvenit.exe -h without a display" >&2; exit 1; }
refused=0
said=$(env -u DISPLAY wine "$window" --recipe orv1.v010 2>&1 >/dev/null) || refused=$?
[ "$refused" = 2 ] && [ "$said" = "orvenit: --recipe: recipe 'orv1.v010': has 2 dot-separated fields, expected 7 (orv1.vN.lN.dN.sN.rN.fN)" ] ||
    { echo "FAIL: a bad recipe without a display exited $refused: $said" >&2; exit 1; }

stage "testing the window under Wine on a virtual X screen"
# The window is closed as a window manager's close button does it, by the
# native build's helper.
# The Qt window is the one the Windows window's labels are compared with.
close_window=build/tests/close-window silent_owner=build/tests/silent-clipboard-owner drop_file=build/tests/drop-file
export ORVENIT_QT_WINDOW=${ORVENIT_QT_WINDOW:-$PWD/build/app/orvenit}
[ -x "$close_window" ] && [ -x "$silent_owner" ] && [ -x "$drop_file" ] && [ -x "$ORVENIT_QT_WINDOW" ] ||
    { cmake -S . -B build >/dev/null &&
      cmake --build build -j "$jobs" --target close-window silent-clipboard-owner drop-file orvenit; }
# Every Wine test of tests/window_tests.txt, with the window tests' arguments
# (the grid's in-process test last, which only the grid's driver takes).
while read -r name runner script _; do
    [ "$runner" = wine ] || continue
    status=0
    bash "tests/$script" "$window" "$native" "$(realpath "$close_window")" "$(realpath "$silent_owner")" \
        "$(realpath "$drop_file")" "$out/tests/test_window_win32.exe" || status=$?
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || { echo "FAIL: $name" >&2; exit "$status"; }
done < <(grep '^[a-z]' tests/window_tests.txt)

stage "installing, starting and removing the installer under Wine"
bash tests/win32/installer_test.sh "dist/$release.msi" "$out/wine-installer" "$close_window"

stage ""
echo "windows: passed in $((SECONDS - started)) s"
