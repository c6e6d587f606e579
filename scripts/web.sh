#!/usr/bin/env bash
# Builds the page (the picture core compiled to WebAssembly with Debian's
# emscripten, by CMake) into build-web/page/ and serves it on 127.0.0.1.
#   web.sh                               build, then serve and print the address
#   web.sh build [FOLDER [CMAKE-ARG...]] build only: into FOLDER/page/ (default
#                                        build-web), with more CMake options
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web

build=build-web
if [ "${1:-}" = build ] && [ $# -ge 2 ]; then
    build=$2
fi
# zlib for the page, which inflates a compressed recipe: Debian's source of
# the version the native programs link, fetched once a version.
read -r zlib_package zlib_version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' zlib1g-dev)
# (make takes no colon in a path: the version's epoch is written with "_")
zlib_source=$build/zlib-source-${zlib_version//:/_}
if [ ! -f "$zlib_source/inflate.c" ]; then
    rm -rf "$build"/zlib-source-* "$build/zlib-fetch"
    bash scripts/debian_source.sh "$zlib_package" "$zlib_version" "$build/zlib-fetch"
    mv "$(find "$build/zlib-fetch" -mindepth 1 -maxdepth 1 -type d -name 'zlib-*' | head -n 1)" "$zlib_source"
    rm -rf "$build/zlib-fetch"
fi
# emcc runs on Node.js; a Node.js that is not Debian's needs Debian's modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVENIT_ZLIB_SOURCE="$(realpath "$zlib_source")" \
    "${@:3}" >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "built $build/page/"

[ "${1:-}" = build ] && exit 0
exec python3 -u scripts/serve.py "$build/page"
