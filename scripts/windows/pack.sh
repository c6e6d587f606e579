#!/usr/bin/env bash
# Puts the Windows release's files together in build-windows/pack/RELEASE
# (the programs stripped, the README with Windows' line ends, the licences of
# everything inside the programs) and packs them into
# dist/orvenit-VERSION-windows-x86_64.zip. Every file and the zip's entries are
# dated SOURCE_DATE_EPOCH and listed in one order, so the same commit gives the
# same zip.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/environment.sh

pack=$out/pack/$release
rm -rf "$out/pack"
mkdir -p "$pack/licenses" dist
"$host-strip" -o "$pack/orvenit.exe" "$window"
"$host-strip" -o "$pack/orvenit-render.exe" "$renderer"
# Notepad reads UTF-8; Windows' own line ends.
sed "s/@VERSION@/$version/g; s/\$/\r/" app_win32/README.txt >"$pack/README.txt"
cp LICENSE "$pack/licenses/Orvenit.txt"
cp raster/fonts/LICENSE "$pack/licenses/Liberation-Sans.txt"
cp "$(find "$sources" -maxdepth 2 -path '*/zlib-*/LICENSE' | head -n 1)" "$pack/licenses/zlib.txt"
cp "$(find "$sources" -maxdepth 2 -path '*/libpng1.6-*/LICENSE' | head -n 1)" "$pack/licenses/libpng.txt"
cp "$(find "$sources" -maxdepth 2 -path '*/giflib-*/COPYING' | head -n 1)" "$pack/licenses/giflib.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$pack/licenses/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$pack/licenses/gcc-runtime.txt"
chmod -R u=rwX,go=rX "$out/pack"
find "$out/pack" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

# A zip keeps local times: UTC here. -X leaves out Unix owners and times.
rm -f "dist/$release.zip"
(cd "$out/pack" && find "$release" -print | LC_ALL=C sort |
    TZ=UTC zip -q -X -@ "$root/dist/$release.zip")
echo "windows: dist/$release.zip ($(du -k "dist/$release.zip" | cut -f1) KiB)"
