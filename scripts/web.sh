#!/usr/bin/env bash
# Builds the page (the picture core compiled to WebAssembly with Debian's
# emscripten) into build-web/ and serves it on 127.0.0.1.
#   web.sh          build, then serve and print the address
#   web.sh build    build only
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web

out=build-web
mkdir -p "$out"
# emcc runs on Node.js; a Node.js that is not Debian's needs Debian's modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mapfile -t sources < <(grep -v '^#' web/sources.txt | sed '/^$/d')
emcc -std=c++20 -O2 -Wall -Wextra -Werror -ffp-contract=off -fno-fast-math \
    -I. "${sources[@]}" web/orvenit_web.cpp \
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=cwrap,ccall \
    -o "$out/orvenit_core.js"
cp web/index.html web/orvenit.js web/orvenit.css "$out/"
echo "built $out/"

[ "${1:-}" = build ] && exit 0
# Any free port; the server names it once it listens.
exec python3 -u -c '
import functools, http.server, socketserver, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
with socketserver.TCPServer(("127.0.0.1", 0), handler) as server:
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    server.serve_forever()
' "$out"
