#!/usr/bin/env bash
# Builds the libraries the Windows programs link, static, into
# build-windows/deps: zlib, libpng and giflib from Debian's source packages of
# the versions the Linux build links (so a PNG is the same bytes), and
# GoogleTest from Debian's copy of its source; with `benchmark`, also Google
# Benchmark. Nothing happens when the versions built are still the installed ones.
#   libraries.sh [benchmark]
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/environment.sh
cc=$host-gcc-posix

# The source package and version behind an installed package.
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"; }

if [ "${1:-}" = benchmark ]; then
    # Google Benchmark from Debian's source of the version the Linux build uses.
    read -r bench_package bench_version < <(source_of libbenchmark-dev)
    [ "$(cat "$deps/benchmark-version" 2>/dev/null)" != "$bench_version" ] || exit 0
    rm -rf "$sources"/benchmark-*
    bash scripts/debian_source.sh "$bench_package" "$bench_version" "$sources"
    bench_dir=$(find "$sources" -maxdepth 1 -type d -name 'benchmark-*' | head -n 1)
    cmake -S "$bench_dir" -B "$sources/benchmark-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DORVENIT_WINDOWS_PREFIX="$deps" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
        -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
        -DBUILD_SHARED_LIBS=OFF -DGIT_VERSION="${bench_version%-*}" -DHAVE_STD_REGEX=1 -DHAVE_STEADY_CLOCK=1 \
        >/dev/null
    cmake --build "$sources/benchmark-build" -j "$jobs" >/dev/null
    cmake --install "$sources/benchmark-build" >/dev/null
    echo "$bench_version" >"$deps/benchmark-version"
    exit 0
fi

read -r zlib_package zlib_version < <(source_of zlib1g-dev)
read -r png_package png_version < <(source_of libpng-dev)
read -r gif_package gif_version < <(source_of libgif-dev)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
compiler_version=$($cc -dumpfullversion)
# Raise when the way the libraries are built below changes.
recipe=1
wanted="$zlib_package $zlib_version; $png_package $png_version; $gif_package $gif_version; googletest $gtest_version; gcc $compiler_version; recipe $recipe"
# The sources stay too: the release carries their licences.
[ "$(cat "$deps/versions" 2>/dev/null)" != "$wanted" ] || [ ! -d "$sources" ] || exit 0

rm -rf "$sources" "$deps"
mkdir -p "$sources" "$deps/include" "$deps/lib"
for source in "$zlib_package=$zlib_version" "$png_package=$png_version" "$gif_package=$gif_version"; do
    bash scripts/debian_source.sh "${source%%=*}" "${source#*=}" "$sources"
done

# zlib's library sources (Debian's copy leaves out its Windows makefiles).
zlib_dir=$(find "$sources" -maxdepth 1 -type d -name 'zlib-*' | head -n 1)
mkdir -p "$sources/zlib-objects"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
         uncompr zutil; do
    "$cc" -O2 -c "$zlib_dir/$c.c" -o "$sources/zlib-objects/$c.o" &
done
wait
"$host-ar" rcs "$deps/lib/libz.a" "$sources"/zlib-objects/*.o
cp "$zlib_dir/zlib.h" "$zlib_dir/zconf.h" "$deps/include/"
# libpng as Debian configures it, static only.
png_dir=$(find "$sources" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
(cd "$png_dir" && ./configure -q --host="$host" CC="$cc" --prefix="$deps" --disable-shared --enable-static \
    CPPFLAGS="-I$deps/include" LDFLAGS="-L$deps/lib" >/dev/null &&
    make -s -j "$jobs" install >/dev/null)
# giflib's library sources only (its tools and documentation want more).
gif_dir=$(find "$sources" -maxdepth 1 -type d -name 'giflib-*' | head -n 1)
make -s -C "$gif_dir" -j "$jobs" CC="$cc" AR="$host-ar" CFLAGS="-O2 -Wall" libgif.a
cp "$gif_dir/libgif.a" "$deps/lib/"
cp "$gif_dir/gif_lib.h" "$deps/include/"
# GoogleTest from Debian's copy of its source.
cmake -S /usr/src/googletest -B "$sources/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DORVENIT_WINDOWS_PREFIX="$deps" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON >/dev/null
cmake --build "$sources/googletest" -j "$jobs" >/dev/null
cmake --install "$sources/googletest" >/dev/null
echo "$wanted" >"$deps/versions"
