#!/usr/bin/env bash
# Installs what the Windows build uses: the compiler, Wine, the X tools the
# window test drives Wine with, the tools that unpack Debian's source
# packages, GoogleTest's source, zip, and wixl and faketime for the installer.
#   packages.sh [bench]   bench: also Google Benchmark's package
set -euo pipefail
cd "$(dirname "$0")/../.."
packages=(g++-mingw-w64-x86-64-posix python3 wine wine64 fonts-wine xvfb xauth xdotool xclip x11-utils imagemagick
          libx11-dev dpkg-dev googletest libpng-dev libgif-dev zlib1g-dev cmake make zip wixl msitools faketime)
[ "${1:-}" = bench ] && packages+=(libbenchmark-dev)
# Wine's recommendations (sound, printing, Vulkan, 32-bit Wine) are not needed.
exec bash scripts/install_packages.sh --no-install-recommends "${packages[@]}"
