#!/usr/bin/env bash
# Builds the display-free picture core, its tests and orvenit-render for
# 64-bit ARM with Debian's cross compiler into build-aarch64/, runs the tests
# under qemu-user and checks that the ARM renderer draws exactly what the
# x86-64 one draws.
#   cross-aarch64.sh            build, test, compare with build/tools/orvenit-render
#   cross-aarch64.sh run ARGS   run the ARM renderer with ARGS under qemu
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-aarch64
# A run that hangs in the emulator fails after 15 minutes rather than holding CI.
emulate() { timeout --kill-after=10 900 qemu-aarch64 -L /usr/aarch64-linux-gnu "$@"; }

if [ "${1:-}" = run ]; then
    shift
    exec qemu-aarch64 -L /usr/aarch64-linux-gnu "$out/tools/orvenit-render" "$@"
fi

bash scripts/setup.sh cross
# The libraries the core links, as arm64 packages beside the native ones.
arm_packages=(libpng-dev:arm64 libgif-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64)
# The arm64 libraries come from Debian's arm64 archive, added to dpkg once.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" dpkg --add-architecture arm64
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update
fi
bash scripts/install_packages.sh "${arm_packages[@]}"

cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release \
    -DORVENIT_GUI=OFF -DORVENIT_BENCH=OFF -DORVENIT_TESTS=ON -DORVENIT_WERROR=ON
cmake --build "$out" -j "$(nproc)" --target orvenit-render test_platform test_picture
# The file writer's cases that test the host's I/O and processes rather than
# the code spin inside qemu-user: a pipe between threads; a write cut short by
# the file size limit, whose signal the emulator turns into endless
# interruptions; and every case that forks a writer (killed half way, or of
# another user), whose child the emulator never runs past its start. They are
# left to the native runs.
emulate "$out/tests/test_platform" --gtest_brief=1 \
    --gtest_filter=-SafeFileWrite.DevicesAndPipesAreWrittenNotReplaced:SafeFileWrite.AWriteCutShortLeavesTheOldFileAndNoTemporary:SafeFileWrite.AProgramKilledWhileWritingLeavesNothingBehind:SafeFileWrite.TargetsTheUserMayNotWriteAreRefusedAsCpWould:SafeFileWrite.EveryEdgeOfTheTargetIsDecidedWhenItIsOpened
emulate "$out/tests/test_picture" --gtest_brief=1

# The same sessions on both processors: the same lines, the same pixels.
native=${ORVENIT_NATIVE_RENDER:-build/tools/orvenit-render}
[ -x "$native" ] || { cmake -S . -B build >/dev/null && cmake --build build -j "$(nproc)" --target orvenit-render; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sessions=(
    ""
    "--vyska 28 --linearita 20 --dlzka 100 --sub 180"
    "--vyska 1 --linearita -20 --dlzka -50 --sub -140"
    "--move vyska=11 --move vyska=12 --move linearita=20 --move linearita=19 --move linearita=-20 --move dlzka=3 --move sub=-1"
    "--skip 18446744073709551615 --move dlzka=77 --again --again"
    "--recipe orv1.v20.l-7.d40.s90.r12345.f0"
    "--recipe orv1.v28.l13.d-33.s-121.r987654321.f0 --move sub=179 --again"
)
for s in "${sessions[@]}"; do
    # shellcheck disable=SC2086
    "$native" $s --lines --print-recipe >"$work/x86.txt"
    # shellcheck disable=SC2086
    emulate "$out/tools/orvenit-render" $s --lines --print-recipe >"$work/arm.txt"
    cmp -s "$work/x86.txt" "$work/arm.txt" || { echo "FAIL: lines differ for: $s" >&2; diff "$work/x86.txt" "$work/arm.txt" | head >&2; exit 1; }
    # shellcheck disable=SC2086
    "$native" $s -o "$work/x86.png"
    # shellcheck disable=SC2086
    emulate "$out/tools/orvenit-render" $s -o "$work/arm.png"
    cmp -s "$work/x86.png" "$work/arm.png" || { echo "FAIL: PNG differs for: $s" >&2; exit 1; }
done
echo "aarch64: tests passed; ${#sessions[@]} sessions draw the same lines and pixels as x86-64"
