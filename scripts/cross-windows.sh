#!/usr/bin/env bash
# Builds Orvenit for 64-bit Windows with Debian's mingw-w64 compiler into
# build-windows/, with zlib, libpng and giflib built from Debian's source
# packages of the versions the Linux build links (so a PNG is the same bytes),
# runs the core's tests as a Windows program under Wine and checks that the
# Windows renderer says and draws exactly what the Linux one does.
#   cross-windows.sh               install, build, test, compare with build/tools/orvenit-render
#   cross-windows.sh render ARGS   run the Windows renderer with ARGS under Wine
#   cross-windows.sh window ARGS   run the Windows window with ARGS under Wine on $DISPLAY
#   cross-windows.sh bench ARGS    build the benchmark for Windows and run it under Wine with ARGS
# The default run also packs dist/orvenit-VERSION-windows-x86_64.zip.
# ORVENIT_NATIVE_RENDER names the Linux renderer to compare with.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
deps=$out/deps
sources=$out/sources
toolchain=$root/cmake/x86_64-w64-mingw32.cmake
host=x86_64-w64-mingw32
jobs=$(nproc)

# Wine in a prefix of its own, quiet, without offering to install Mono or Gecko.
export WINEPREFIX=$out/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

renderer=$out/tools/orvenit-render.exe
window=$out/app/win32/orvenit.exe

# The prefix is made once; wineboot waits until Wine's own services are up.
wine_ready() {
    [ -f "$WINEPREFIX/system.reg" ] || { wineboot --init >/dev/null 2>&1 && wineserver --wait; }
}

# One Wine server for a whole run of many short programs: a program started
# while the previous one's server is shutting down can lose its connection
# ("wine client error:0: recvmsg: Connection reset by peer").
keep_wine_running() {
    wine_ready
    wineserver --persistent
    trap 'wineserver --kill 2>/dev/null || true' EXIT
}

case "${1:-}" in
    render)
        shift
        wine_ready
        exec wine "$renderer" "$@"
        ;;
    window)
        shift
        wine_ready
        exec wine "$window" "$@"
        ;;
    bench)
        shift
        mode=bench
        ;;
    "") mode=test ;;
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

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

stage "installing packages"
# The compiler, Wine, the X tools the window test drives Wine with, and the
# tools that unpack Debian's source packages; googletest is GoogleTest's source.
packages=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth xdotool xclip x11-utils imagemagick
          libx11-dev dpkg-dev googletest libpng-dev libgif-dev zlib1g-dev cmake make zip)
[ "$mode" = bench ] && packages+=(libbenchmark-dev)
# Wine's recommendations (sound, printing, Vulkan, 32-bit Wine) are not needed.
bash scripts/install_packages.sh --no-install-recommends "${packages[@]}"

# fetch_source PACKAGE VERSION: Debian's source package unpacked (patches
# applied) under $sources. The installed revision first; a security update
# may have replaced it in the archive, and then the newest revision of the
# same upstream release, which differs only in Debian's patches.
fetch_source() {
    local package=$1 version=$2 known candidate fetched=
    # apt-get source needs a deb-src entry for the suites the packages came from.
    if [ -z "$(apt-cache showsrc "$package" 2>/dev/null)" ]; then
        . /etc/os-release
        local list=/etc/apt/sources.list.d/orvenit-debian-sources.sources
        echo "Adding $list (deb-src for $VERSION_CODENAME)"
        "${sudo[@]}" tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $VERSION_CODENAME-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update
    fi
    known=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -Vru)
    for candidate in "$version" $(grep -F "${version%-*}-" <<<"$known" | grep -vxF "$version" || true); do
        grep -qxF "$candidate" <<<"$known" || continue
        if (cd "$sources" && apt-get source -q "$package=$candidate" >>"$sources/apt-get-source.log" 2>&1); then
            fetched=$candidate
            break
        fi
    done
    [ -n "$fetched" ] || { cat "$sources/apt-get-source.log" >&2; echo "cross-windows: cannot fetch the source of $package $version" >&2; exit 1; }
    [ "$fetched" = "$version" ] || echo "cross-windows: $package $version is no longer in the archive; built $fetched"
}

# The source package and version behind an installed package.
source_of() { dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"; }
read -r zlib_package zlib_version < <(source_of zlib1g-dev)
read -r png_package png_version < <(source_of libpng-dev)
read -r gif_package gif_version < <(source_of libgif-dev)
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
compiler_version=$($host-gcc-posix -dumpfullversion)
# Raise when the way the libraries are built below changes.
deps_recipe=1
wanted="$zlib_package $zlib_version; $png_package $png_version; $gif_package $gif_version; googletest $gtest_version; gcc $compiler_version; recipe $deps_recipe"

# The sources stay too: the zip carries their licences.
if [ "$(cat "$deps/versions" 2>/dev/null)" != "$wanted" ] || [ ! -d "$sources" ]; then
    stage "fetching Debian's sources"
    rm -rf "$sources" "$deps"
    mkdir -p "$sources" "$deps/include" "$deps/lib"
    for source in "$zlib_package=$zlib_version" "$png_package=$png_version" "$gif_package=$gif_version"; do
        fetch_source "${source%%=*}" "${source#*=}"
    done

    stage "building zlib, libpng, giflib and GoogleTest for Windows"
    cc="$host-gcc-posix"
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
fi

if [ "$mode" = bench ]; then
    # Google Benchmark from Debian's source of the version the Linux build uses.
    read -r bench_package bench_version < <(source_of libbenchmark-dev)
    if [ "$(cat "$deps/benchmark-version" 2>/dev/null)" != "$bench_version" ]; then
        stage "building Google Benchmark for Windows"
        rm -rf "$sources"/benchmark-*
        fetch_source "$bench_package" "$bench_version"
        bench_dir=$(find "$sources" -maxdepth 1 -type d -name 'benchmark-*' | head -n 1)
        cmake -S "$bench_dir" -B "$sources/benchmark-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DORVENIT_WINDOWS_PREFIX="$deps" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
            -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
            -DBUILD_SHARED_LIBS=OFF -DGIT_VERSION="${bench_version%-*}" -DHAVE_STD_REGEX=1 -DHAVE_STEADY_CLOCK=1 \
            >/dev/null
        cmake --build "$sources/benchmark-build" -j "$jobs" >/dev/null
        cmake --install "$sources/benchmark-build" >/dev/null
        echo "$bench_version" >"$deps/benchmark-version"
    fi
    stage "building the benchmark for Windows"
    cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORVENIT_WINDOWS_PREFIX="$deps" \
        -DCMAKE_BUILD_TYPE=Release -DORVENIT_GUI=OFF -DORVENIT_BENCH=ON -DORVENIT_TESTS=ON -DORVENIT_WERROR=ON >/dev/null
    cmake --build "$out" -j "$jobs" --target bench_kresli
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
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORVENIT_WINDOWS_PREFIX="$deps" \
    -DCMAKE_BUILD_TYPE=Release -DORVENIT_GUI=OFF -DORVENIT_BENCH=OFF -DORVENIT_TESTS=ON -DORVENIT_WERROR=ON >/dev/null
cmake --build "$out" -j "$jobs" --target orvenit-render orvenit_win32 test_platform test_picture test_render

stage "packing the programs"
# Both programs carry everything they need: they may import only from
# Windows' own libraries, never from the compiler's or ours.
for exe in "$renderer" "$window"; do
    imports=$("$host-objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')
    foreign=$(grep -viE '^(kernel32|user32|gdi32|comdlg32|shell32|advapi32|msvcrt|ole32|shlwapi)\.dll$' <<<"$imports" || true)
    [ -z "$foreign" ] || { echo "FAIL: ${exe##*/} needs libraries Windows does not have: $foreign" >&2; exit 1; }
done
version=$(sed -n 's/^project(Orvenit VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=orvenit-$version-windows-x86_64
pack=$out/pack/$name
rm -rf "$out/pack"
mkdir -p "$pack/licenses" dist
"$host-strip" -o "$pack/orvenit.exe" "$window"
"$host-strip" -o "$pack/orvenit-render.exe" "$renderer"
# Notepad reads UTF-8; Windows' own line ends.
sed "s/@VERSION@/$version/g; s/\$/\r/" app/win32/README.txt >"$pack/README.txt"
cp LICENSE "$pack/licenses/Orvenit.txt"
cp platform/fonts/LICENSE "$pack/licenses/Liberation-Sans.txt"
cp "$(find "$sources" -maxdepth 2 -path '*/zlib-*/LICENSE' | head -n 1)" "$pack/licenses/zlib.txt"
cp "$(find "$sources" -maxdepth 2 -path '*/libpng1.6-*/LICENSE' | head -n 1)" "$pack/licenses/libpng.txt"
cp "$(find "$sources" -maxdepth 2 -path '*/giflib-*/COPYING' | head -n 1)" "$pack/licenses/giflib.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$pack/licenses/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$pack/licenses/gcc-runtime.txt"
rm -f "dist/$name.zip"
(cd "$out/pack" && zip -q -X -r "$root/dist/$name.zip" "$name")
echo "windows: dist/$name.zip ($(du -k "dist/$name.zip" | cut -f1) KiB)"

stage "running the platform's, the picture's and the renderer's tests under Wine"
wine "$out/tests/test_platform.exe" --gtest_brief=1
wine "$out/tests/test_picture.exe" --gtest_brief=1
wine "$out/tests/test_render.exe" --gtest_brief=1

stage "comparing the renderer with the Linux one"
native=${ORVENIT_NATIVE_RENDER:-build/tools/orvenit-render}
[ -x "$native" ] || { cmake -S . -B build >/dev/null && cmake --build build -j "$jobs" --target orvenit-render; }
native=$(realpath "$native")
work=$(mktemp -d)
trap 'rm -rf "$work"; wineserver --kill 2>/dev/null || true' EXIT
# Both programs run in one folder each, writing the same relative file names.
mkdir "$work/linux" "$work/windows"

# run SIDE ARGS...: stdout, stderr and the exit status of one renderer (both
# write the same bytes: the Windows renderer's standard streams are binary).
run() {
    local side=$1
    shift
    local status=0
    if [ "$side" = linux ]; then
        (cd "$work/linux" && "$native" "$@" >stdout 2>stderr) || status=$?
    else
        (cd "$work/windows" && wine "$renderer" "$@" >stdout 2>stderr) || status=$?
    fi
    echo "$status" >"$work/$side/status"
}

compared=0
# same ARGS...: both renderers, the same lines, messages, exit status and files.
same() {
    rm -f "$work"/linux/* "$work"/windows/*
    run linux "$@"
    run windows "$@"
    local f
    for f in status stdout stderr; do
        cmp -s "$work/linux/$f" "$work/windows/$f" || {
            echo "FAIL: $f differs for: $*" >&2
            diff "$work/linux/$f" "$work/windows/$f" | head >&2
            exit 1
        }
    done
    for f in "$work"/linux/*; do
        f=${f##*/}
        cmp -s "$work/linux/$f" "$work/windows/$f" || { echo "FAIL: $f differs for: $*" >&2; exit 1; }
    done
    [ "$(ls "$work/linux" | wc -l)" = "$(ls "$work/windows" | wc -l)" ] ||
        { echo "FAIL: the renderers wrote different files for: $*" >&2; exit 1; }
    compared=$((compared + 1))
}

sessions=(
    ""
    "--vyska 28 --linearita 20 --dlzka 100 --sub 180"
    "--vyska 1 --linearita -20 --dlzka -50 --sub -140"
    "--move vyska=11 --move vyska=12 --move linearita=20 --move linearita=19 --move linearita=-20 --move dlzka=3 --move sub=-1"
    "--again --again --move sub=45 --again"
    "--skip 18446744073709551615 --move dlzka=77 --again --again"
    "--recipe orv1.v20.l-7.d40.s90.r12345.f0"
    "--recipe orv1.v28.l13.d-33.s-121.r987654321.f0 --move sub=179 --again"
)
for s in "${sessions[@]}"; do
    # shellcheck disable=SC2086
    same $s --lines --print-recipe -o picture.png
    # shellcheck disable=SC2086
    same $s -o picture.svg
done
same --sweep sub=-140..180/40 --delay 50 --scale 2 -o sweep.gif
same --vyska 5 --dlzka 60 --scale 2 -o -
# A name beyond the ANSI code page reaches the file system whole.
same --vyska 3 --print-recipe -o "obrázok ľ☘.png"
same --vyska 7 --sweep linearita=-20..20/5 --columns 3 -o sheet.png
# Refusals: the same one-line message and exit status, nothing written.
same --vyska 29 -o refused.png
same --move height=3 --lines
same --recipe orv1.v20.l-7.d40.s90.r12345 --lines
same --scale 0 -o refused.png
same --scale 3 -o refused.svg
same --frobnicate
same --help
echo "windows: the renderer agrees with Linux on $compared sessions"
# Devices are written through, never replaced.
rm -f "$work"/windows/*
(cd "$work/windows" && wine "$renderer" --vyska 4 -o NUL && wine "$renderer" --vyska 4 --format svg -o nul) ||
    { echo "FAIL: writing to NUL" >&2; exit 1; }
[ -z "$(ls "$work/windows")" ] || { echo "FAIL: writing to NUL made a file: $(ls "$work/windows")" >&2; exit 1; }
stage "testing the window under Wine on a virtual X screen"
# The window is closed as a window manager's close button does it.
close_window=$out/close-window
[ "$close_window" -nt tests/x11/close_window.cpp ] || g++ -O1 -o "$close_window" tests/x11/close_window.cpp -lX11
status=0
bash tests/win32/wine_window_test.sh "$window" "$native" "$close_window" || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"

stage ""
echo "windows: passed in $((SECONDS - started)) s"
