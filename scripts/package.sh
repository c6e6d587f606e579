#!/usr/bin/env bash
# Makes the release files in dist/:
#   orvenit_VERSION_amd64.deb              both programs, man pages, icons, desktop entry, metainfo
#   orvenit-VERSION-web.tar.gz             the page, ready for any static file server
#   orvenit-VERSION-windows-x86_64.zip     kept when scripts/cross-windows.sh has put it there
#   orvenit-VERSION-windows-x86_64.msi     the same
#   SHA256SUMS
# VERSION is the CMake project version. The package is checked with lintian;
# any error fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package

build=build-package
# dpkg-shlibdeps finds the package's files under debian/PACKAGE.
stage=$build/debian/orvenit
dist=dist

# Debian's hardening flags, as a Debian package build would use them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_DOCDIR:PATH=share/doc/orvenit \
    -DORVENIT_TESTS=OFF -DORVENIT_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "package.sh: no project version in $build/CMakeCache.txt" >&2; exit 1; }
arch=$(dpkg --print-architecture)

rm -rf "$build/debian"
DESTDIR="$PWD/$stage" cmake --install "$build" >/dev/null
# Stripped as Debian's own packages are.
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$stage"/usr/bin/*
docs=$stage/usr/share/doc/orvenit
mkdir -p "$docs"
# The copyright file carries every licence; Debian wants no second copy.
rm -f "$docs/LICENSE" "$docs/LICENSE.fonts"
install -m 644 packaging/copyright "$docs/copyright"
# One changelog entry for the release, dated by the last commit (in UTC) so
# that the package is the same whenever and wherever it is made from the same
# source.
epoch=$(git log -1 --format=%ct 2>/dev/null || date +%s)
date=$(TZ=UTC date -R --date="@$epoch")
maintainer="Orvenit developers <orvenit@users.noreply.github.com>"
# The entry names the release it was built on, as Debian's own do.
distribution=$(. /etc/os-release && echo "${VERSION_CODENAME:-unstable}")
printf 'orvenit (%s) %s; urgency=medium\n\n  * Orvenit %s.\n\n -- %s  %s\n' \
    "$version" "$distribution" "$version" "$maintainer" "$date" | gzip -9n > "$docs/changelog.gz"
for page in orvenit orvenit-render; do
    man=$stage/usr/share/man/man1/$page.1
    [ -f "$man" ] || { echo "package.sh: $man was not installed (the man pages need scdoc)" >&2; exit 1; }
    gzip -9nf "$man"
done
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f -exec chmod 644 {} +
chmod 755 "$stage"/usr/bin/*

# Dependencies from the libraries the programs link, plus what the window
# loads at run time and no binary names: the Qt platform plugins and Qt's
# Slovak translations for its standard dialogs.
printf 'Source: orvenit\n\nPackage: orvenit\nArchitecture: any\n' > "$build/debian/control"
mkdir -p "$stage/DEBIAN"  # how dpkg-shlibdeps knows the package's root
depends=$(cd "$build" && dpkg-shlibdeps -O debian/orvenit/usr/bin/* | sed -n 's/^shlibs:Depends=//p')
cat > "$stage/DEBIAN/control" <<EOF
Package: orvenit
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends, qt6-qpa-plugins, qt6-translations-l10n
Recommends: qt6-wayland
Section: graphics
Priority: optional
Homepage: https://github.com/orvenit/orvenit
Description: five plants reshaped with four sliders
 Orvenit draws five stylised plants side by side on a 256 x 256 picture and
 reshapes all of them at once with four sliders: height, linearity, linearity
 length and sub-linearity. Every picture is pixel-exact and described by a
 short recipe that can be copied, pasted and drawn again.
 .
 The package holds the window (orvenit) and the headless renderer
 (orvenit-render), which writes the same pictures as PNG, SVG or GIF.
EOF
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

# dist/ may hold the Windows zip already; only this script's own files go.
mkdir -p "$dist"
rm -f "$dist"/orvenit_*.deb "$dist"/orvenit-*-web.tar.gz "$dist/SHA256SUMS"
deb=$dist/orvenit_${version}_${arch}.deb
find "$stage" -exec touch --no-dereference --date="@$epoch" {} +
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
# Nothing at all, warnings included, on every release the package is built on.
lintian --fail-on error,warning --tag-display-limit 0 "$deb"

# The page's files under one folder named for the release.
# Debian's flags are for the native programs, not for emscripten's build.
env -u CXXFLAGS -u LDFLAGS -u DEB_BUILD_MAINT_OPTIONS bash scripts/web.sh build
web=orvenit-$version-web
tar --create --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$epoch" \
    --directory build-web --transform "s|^page|$web|" page | gzip -9n > "$dist/$web.tar.gz"

# scripts/cross-windows.sh packs the Windows programs into dist/ itself.
windows=()
for file in orvenit-$version-windows-x86_64.zip orvenit-$version-windows-x86_64.msi; do
    if [ -f "$dist/$file" ]; then
        echo "package.sh: taking $dist/$file as scripts/cross-windows.sh made it"
        windows+=("$file")
    else
        echo "package.sh: no $dist/$file (bash scripts/cross-windows.sh makes it); leaving it out"
    fi
done

(cd "$dist" && sha256sum -- "$(basename "$deb")" "$web.tar.gz" "${windows[@]}" > SHA256SUMS)
echo "made $dist/:"
ls -l "$dist"
