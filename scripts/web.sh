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
# emcc runs on Node.js; a Node.js that is not Debian's needs Debian's modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "${@:3}" >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "built $build/page/"

[ "${1:-}" = build ] && exit 0
exec python3 -u scripts/serve.py "$build/page"
