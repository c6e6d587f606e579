#!/usr/bin/env bash
# The software centres' screenshot is still what the renderer draws for its
# recipe, pixel for pixel.
#   screenshot_test.sh RENDER SCREENSHOT
set -euo pipefail
render=$1 screenshot=$2
command -v compare >/dev/null || { echo "SKIPPED: compare is not installed (imagemagick)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$render" --recipe orv1.v24.l8.d30.s60.r0.f1 --scale 3 -o "$work/expected.png"
diff=$(compare -metric AE "$screenshot" "$work/expected.png" null: 2>&1 || true)
[ "$diff" = 0 ] || { echo "FAIL: $screenshot differs from the renderer's picture in $diff pixels" >&2; exit 1; }
echo "1 passed, 0 failed"
