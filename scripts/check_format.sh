#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format. The style is fixed for
# Debian's clang-format 14; another version may break lines elsewhere, so it
# is skipped there rather than reported. The generated glyph strike is left
# as its writer makes it.
#   check_format.sh         report files that differ, exit 1 if any
#   check_format.sh --fix   reformat them in place
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(clang-format --version 2>/dev/null | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
if [ "$version" != 14 ]; then
    echo "check_format: clang-format 14 is not installed (found '${version:-none}'); the format was not checked"
    exit 0
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^picture/caption_glyphs\.cpp$')
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
fi
