#!/usr/bin/env bash
# Installs what Orvenit needs from Debian's packages, only what is missing.
#   setup.sh run    what building and running the program needs
#   setup.sh test   that, plus what the tests and benchmarks need
#   setup.sh web    what building and testing the page needs
#   setup.sh cross  what the aarch64 build and its emulator need
#   setup.sh package  what building, checking and trying the Debian package needs
set -euo pipefail

run_packages=(build-essential cmake pkg-config python3 qt6-base-dev qt6-qpa-plugins qt6-translations-l10n qt6-wayland libfreetype-dev libpng-dev libgif-dev scdoc)
test_packages=(clang-format-19 clang googletest libgtest-dev libbenchmark-dev libx11-dev xvfb xauth xdotool x11-utils x11-xserver-utils openbox imagemagick util-linux xclip libxtst-dev libmpfr-dev sway grim wtype wl-clipboard jq)
# libFuzzer for the release's own clang: 14 on Debian 12, 19 on Debian 13.
case "$(. /etc/os-release && echo "${VERSION_ID:-}")" in
    12) clang_version=14 ;;
    13) clang_version=19 ;;
    *) clang_version=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9]*\)$/\1/p' | head -n 1) ;;
esac
test_packages+=("libfuzzer-${clang_version:-19}-dev")

# The page's icons are drawn by a native tool at build time.
web_packages=(emscripten build-essential cmake libpng-dev libgif-dev zlib1g-dev dpkg-dev chromium python3 imagemagick)
cross_packages=(g++-aarch64-linux-gnu qemu-user)
package_packages=(dpkg-dev lintian desktop-file-utils appstream debootstrap util-linux xvfb xdotool x11-utils imagemagick)

case "${1:-}" in
    run) wanted=("${run_packages[@]}") ;;
    # npm for the page's test; a Node.js from elsewhere (NodeSource's) brings
    # its own, which Debian's would conflict with.
    web) wanted=("${web_packages[@]}")
         command -v npm >/dev/null || wanted+=(npm) ;;
    cross) wanted=("${cross_packages[@]}") ;;
    test) wanted=("${run_packages[@]}" "${test_packages[@]}" "${package_packages[@]}") ;;
    package) wanted=("${run_packages[@]}" "${package_packages[@]}") ;;
    *) echo "usage: setup.sh run|test|web|cross|package" >&2; exit 2 ;;
esac

exec bash "$(dirname "$0")/install_packages.sh" "${wanted[@]}"
