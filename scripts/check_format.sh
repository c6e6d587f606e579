#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format, as clang-format 19 lays
# them out: Debian 12 and Debian 13 both have that version, and another one
# may break lines elsewhere. The generated glyph strike is left as its writer
# makes it.
#   check_format.sh         report files that differ, exit 1 if any
#   check_format.sh --fix   reformat them in place
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format-19 >/dev/null || { echo "check_format: clang-format-19 is not installed (bash scripts/setup.sh test installs it)" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^picture/caption_glyphs\.cpp$')
if [ "${1:-}" = --fix ]; then
    clang-format-19 -i "${files[@]}"
else
    clang-format-19 --dry-run --Werror "${files[@]}"
fi
