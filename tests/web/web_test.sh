#!/usr/bin/env bash
# The page in headless Chromium shows what orvenit-render draws: the first
# picture, after key presses and for a recipe link, pixel for pixel.
#   web_test.sh ORVENIT-RENDER
set -euo pipefail
render=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in emcc chromium node npm python3 compare; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (bash scripts/setup.sh web installs it)"; exit 77; }
done
bash "$root/scripts/web.sh" build >/dev/null
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
    (cd "$here" && npm install --no-audit --no-fund --loglevel=error >/dev/null)
fi

work=$(mktemp -d)
server=
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
python3 -u -c '
import functools, http.server, socketserver, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args): pass
handler = functools.partial(Quiet, directory=sys.argv[1])
with socketserver.TCPServer(("127.0.0.1", 0), handler) as s:
    print("http://127.0.0.1:%d/" % s.server_address[1], flush=True)
    s.serve_forever()
' "$root/build-web" >"$work/address" &
server=$!
for _ in $(seq 50); do [ -s "$work/address" ] && break; sleep 0.1; done
url=$(head -n 1 "$work/address")
[ -n "$url" ] || fail "the page server did not start"

node "$here/page_test.mjs" "$url" "$work" | tee "$work/log"

same() {  # NAME RENDER-ARGS...
    local name=$1
    shift
    "$render" "$@" -o "$work/$name-expected.png"
    local diff
    diff=$(compare -metric AE "$work/$name.png" "$work/$name-expected.png" null: 2>&1 || true)
    [ "$diff" = "0" ] || fail "$name: the page differs from orvenit-render $* in $diff pixels"
    # The page's address holds the recipe of what it shows.
    local recipe
    recipe=$(awk -v n="$name" '$1 == n {print $2}' "$work/log")
    [ "$("$render" "$@" --print-recipe)" = "$recipe" ] || fail "$name: the address holds '$recipe'"
}
same first
same keys --move vyska=11 --move vyska=12 --move vyska=13 --move linearita=20 --move linearita=19 \
    --move linearita=-20 --move sub=-1 --move sub=0 --again
same recipe --recipe orv1.v20.l-7.d40.s90.r12345.f0
same bad
echo "1 passed, 0 failed"
