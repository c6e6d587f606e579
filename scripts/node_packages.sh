#!/usr/bin/env bash
# Installs the npm packages the page's test and benchmark use (puppeteer-core
# and axe-core, pinned by tests/web/package-lock.json) into FOLDER, outside
# the source tree; again only when the pinned versions changed.
#   node_packages.sh FOLDER
set -euo pipefail
source_folder=$(cd "$(dirname "$0")/../tests/web" && pwd)
folder=$1
mkdir -p "$folder"
if [ ! -d "$folder/node_modules" ] || ! cmp -s "$source_folder/package-lock.json" "$folder/package-lock.json"; then
    cp "$source_folder/package.json" "$source_folder/package-lock.json" "$folder/"
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
