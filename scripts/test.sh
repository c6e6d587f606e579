#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Orvenit with its tests and runs them:
# as released (with the page in headless Chromium), under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the software extended type in place of the
# x87 hardware, cross-built for aarch64 under qemu against the x86-64
# renderer, and cross-built for Windows under Wine against it; then makes the
# release files (the Windows zip among them) and installs the Debian package
# in a fresh minimal Debian root; then, on a fresh Debian 13 root, the README's
# commands, the build with GCC 14 and every test. Clang builds the core and the
# renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/setup.sh web
jobs=$(nproc)
bash scripts/check_paths.sh
bash scripts/check_format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVENIT_WERROR=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DORVENIT_SANITIZE=ON -DORVENIT_BENCH=OFF -DORVENIT_WERROR=ON
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs")

# The readers of outside bytes fuzzed for a bounded time (77: no clang, skipped).
bash scripts/fuzz.sh || [ $? -eq 77 ]

# The software extended type draws what the hardware draws: the same tests,
# the same worked coordinates and pixels. Built without the window, which also
# shows that the core, the renderer and their tests need no GUI toolkit.
cmake -S . -B build-soft -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVENIT_SOFT_EXTENDED=ON -DORVENIT_GUI=OFF \
    -DORVENIT_BENCH=OFF -DORVENIT_WERROR=ON
cmake --build build-soft -j "$jobs" --target test_raster test_system test_picture test_render orvenit-render
for t in test_raster test_system test_picture test_render; do build-soft/tests/$t --gtest_brief=1; done

# Clang builds the core, the renderer and their tests warning-free too.
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVENIT_GUI=OFF \
    -DORVENIT_BENCH=OFF -DORVENIT_WERROR=ON
cmake --build build-clang -j "$jobs" --target test_raster test_system test_picture test_render orvenit-render
for t in test_raster test_system test_picture test_render; do build-clang/tests/$t --gtest_brief=1; done

ORVENIT_NATIVE_RENDER=build/tools/orvenit-render bash scripts/cross-aarch64.sh

# Cross-built for Windows with mingw-w64 and run under Wine: the tests, the
# renderer against the Linux one byte for byte, the native window on Xvfb.
ORVENIT_NATIVE_RENDER=build/tools/orvenit-render bash scripts/cross-windows.sh

# The release files, and the package proved on a fresh Debian.
bash scripts/package.sh
# (77: skipped, say without root; the script says why.)
bash tests/package/fresh_root_test.sh dist/orvenit_*_amd64.deb build/tools/orvenit-render || [ $? -eq 77 ]

# Debian 13 as a person's fresh machine: the README's commands, the build with
# GCC 14 and -Werror, every test, the renderer's bytes against this build's;
# and the package built here installed there. Its root is made once, in
# build-debian/. (77: skipped, as above.)
bash scripts/other_debian.sh build/tools/orvenit-render trixie build-debian || [ $? -eq 77 ]
if [ "$(. /etc/os-release && echo "$VERSION_CODENAME")" != trixie ]; then
    bash tests/package/fresh_root_test.sh dist/orvenit_*_amd64.deb build/tools/orvenit-render build-debian trixie ||
        [ $? -eq 77 ]
fi
