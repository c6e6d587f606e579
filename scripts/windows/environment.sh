# shellcheck shell=bash disable=SC2034
# Sourced by the Windows build's scripts: where things are, how Wine runs and
# the release version. Runs from the repository's root.
root=$PWD
out=$root/build-windows
deps=$out/deps
sources=$out/sources
toolchain=$root/cmake/x86_64-w64-mingw32.cmake
host=x86_64-w64-mingw32
jobs=$(nproc)
renderer=$out/tools/orvenit-render.exe
window=$out/app_win32/orvenit.exe
version=$(sed -n 's/^project(Orvenit VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
release=orvenit-$version-windows-x86_64
# Release files are dated by the last commit, never by the clock.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}
export SOURCE_DATE_EPOCH

# Wine in a prefix of its own, quiet, without offering to install Mono or
# Gecko and without menu entries on the Linux desktop.
export WINEPREFIX=$out/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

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
