#!/usr/bin/env bash
# The page's time to its first picture (cold and warm cache) and its redraw
# time, in headless Chromium on 127.0.0.1.
#
#   bash bench/page.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR (default build-web) receives the page's build (scripts/web.sh
# build, a Release build) and the npm packages; ROUNDS (default 20) fresh
# browser profiles, each visited twice.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}
rounds=${2:-20}
bash scripts/web.sh build "$build" >/dev/null
bash scripts/node_packages.sh "$build/node"

work=$(mktemp -d)
server=
cleanup() { [ -n "$server" ] && kill "$server"; rm -rf "$work"; }
trap cleanup EXIT
python3 -u scripts/serve.py "$build/page" --quiet >"$work/address" &
server=$!
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.1; done
url=$(head -n 1 "$work/address")
[ -n "$url" ] || { echo "page: the server did not start" >&2; exit 1; }
ORVENIT_NODE_PACKAGES="$build/node" node bench/page_benchmark.mjs "$url" "$rounds"
