#!/usr/bin/env bash
# Builds the release files of one commit twice, in two fresh clones in two
# temporary folders, one after the other (so at two times, the second also in
# another time zone), and fails unless both give the same SHA256SUMS: the
# .deb, the page's archive, the Windows zip and the Windows installer.
#   reproducible_check.sh [COMMIT]     COMMIT defaults to HEAD
# Only the release files are built (no tests run), each clone from nothing,
# the Windows libraries included; ccache may speed up the compiling.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
started=$SECONDS

# build FOLDER TIME-ZONE: the commit's release files in FOLDER/dist.
build() {
    local folder=$1
    git clone -q --no-checkout "$PWD" "$folder"
    git -C "$folder" checkout -q "$commit"
    (
        cd "$folder"
        export TZ=$2
        bash scripts/windows/packages.sh
        bash scripts/windows/libraries.sh
        bash scripts/windows/build.sh programs
        bash scripts/windows/pack.sh
        bash scripts/windows/installer.sh
        bash scripts/package.sh
    ) >"$folder.log" 2>&1 || { tail -n 30 "$folder.log" >&2; echo "reproducible_check: building in $folder failed" >&2; exit 1; }
    echo "reproducible_check: built in $folder ($((SECONDS - started)) s so far)"
}

build "$work/first" UTC
build "$work/second" Pacific/Kiritimati
if ! cmp -s "$work/first/dist/SHA256SUMS" "$work/second/dist/SHA256SUMS"; then
    diff "$work/first/dist/SHA256SUMS" "$work/second/dist/SHA256SUMS" >&2 || true
    echo "FAIL: two builds of $commit made different release files" >&2
    exit 1
fi
[ "$(wc -l <"$work/first/dist/SHA256SUMS")" -eq 4 ] ||
    { cat "$work/first/dist/SHA256SUMS" >&2; echo "FAIL: not all four release files were made" >&2; exit 1; }
cat "$work/first/dist/SHA256SUMS"
echo "reproducible_check: two builds of $commit made the same four release files in $((SECONDS - started)) s"
