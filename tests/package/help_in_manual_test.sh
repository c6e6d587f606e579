#!/usr/bin/env bash
# Every option that PROGRAM --help lists is documented in its man page.
#   help_in_manual_test.sh PROGRAM PAGE
# PAGE is the roff page as built. An option line in the help starts with two
# blanks and a dash ("  -o, --output FILE", "  --lines"); its options are
# the dashed words before the description.
set -euo pipefail
program=$1 page=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$page" ] || { echo "SKIPPED: $page was not built (scdoc missing)"; exit 77; }

help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) || fail "$program --help failed"
mapfile -t options < <(printf '%s\n' "$help" | sed -n 's/^  \(-[^ ].*\)/\1/p' | sed 's/  .*//' |
    grep -o -- '--\?[a-z][a-z-]*' | sort -u)
[ "${#options[@]}" -ge 2 ] || fail "$program --help lists no options: $help"

# The page as text: font changes and escaped hyphens removed.
text=$(sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' "$page")
passed=0 failed=0
for option in "${options[@]}"; do
    if grep -q -E -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$text"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $option of $(basename "$program") --help is not in $(basename "$page")" >&2
        failed=$((failed + 1))
    fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
