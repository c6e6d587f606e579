#!/usr/bin/env bash
# The page, built by CMake with emscripten, in headless Chromium on a desktop
# and a phone screen: what it shows equals orvenit-render pixel for pixel
# (page_test.mjs says what is checked).
#   web_test.sh ORVENIT-RENDER ORVENIT-WEB-ICONS FOLDER [WERROR]
# FOLDER (in the build tree) receives the page's build and the npm packages.
set -euo pipefail
render=$(realpath "$1")
icon_writer=$(realpath "$2")
folder=$3
werror=${4:-OFF}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

for tool in emcc chromium node npm python3 compare convert; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (bash scripts/setup.sh web installs it)"; exit 77; }
done
mkdir -p "$folder"
folder=$(realpath "$folder")
bash "$root/scripts/web.sh" build "$folder/page-build" -DORVENIT_ICON_WRITER="$icon_writer" \
    -DORVENIT_WERROR="$werror" >/dev/null
bash "$root/scripts/node_packages.sh" "$folder/node"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ORVENIT_NODE_PACKAGES="$folder/node" node "$here/page_test.mjs" "$folder/page-build/page" "$render" "$work"
echo "1 passed, 0 failed"
