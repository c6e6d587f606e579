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
    bash scripts/as_root.sh dpkg --add-architecture arm64
    bash scripts/as_root.sh apt-get -o DPkg::Lock::Timeout=600 update
fi
bash scripts/install_packages.sh "${arm_packages[@]}"

cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release \
    -DORVENIT_GUI=OFF -DORVENIT_BENCH=OFF -DORVENIT_TESTS=ON -DORVENIT_WERROR=ON
cmake --build "$out" -j "$(nproc)" --target orvenit-render test_raster test_system test_picture
# The file writer's cases that test the host's I/O and processes rather than
# the code spin inside qemu-user: a pipe between threads; a write cut short by
# the file size limit, whose signal the emulator turns into endless
# interruptions; and every case that forks a writer (killed half way, ended
# by a signal, or of another user), whose child the emulator never runs past
# its start. They are left to the native runs.
emulate "$out/tests/test_raster" --gtest_brief=1
emulate "$out/tests/test_system" --gtest_brief=1 \
    --gtest_filter=-SafeFileWrite.DevicesAndPipesAreWrittenNotReplaced:SafeFileWrite.AWriteCutShortLeavesTheOldFileAndNoTemporary:SafeFileWrite.AProgramKilledWhileWritingLeavesNothingBehind:SafeFileWrite.AProgramEndedBySignalRemovesItsNamedTemporary:SafeFileWrite.TargetsTheUserMayNotWriteAreRefusedAsCpWould:SafeFileWrite.EveryEdgeOfTheTargetIsDecidedWhenItIsOpened
emulate "$out/tests/test_picture" --gtest_brief=1

# The same sessions on both processors: the same lines, messages, exit
# statuses and files, byte for byte.
native=${ORVENIT_NATIVE_RENDER:-build/tools/orvenit-render}
[ -x "$native" ] || { cmake -S . -B build >/dev/null && cmake --build build -j "$(nproc)" --target orvenit-render; }
bash scripts/compare_renderers.sh aarch64 "$native" \
    timeout --kill-after=10 900 qemu-aarch64 -L /usr/aarch64-linux-gnu "$(realpath "$out/tools/orvenit-render")"
echo "aarch64: tests passed"
