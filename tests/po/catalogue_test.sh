#!/usr/bin/env bash
# The message catalogue: complete as it is, and every kind of fault a
# translator or a developer could make is refused by name. A text a person
# reads written straight into the windows' code, not in the catalogue, fails.
set -euo pipefail
# The searches below read Slovak letters as characters, not as the bytes of
# an ASCII locale (where "×" would match "Á"): with no locale, as a fresh
# system has, too.
export LC_ALL=C.UTF-8
source="$(cd "$(dirname "$0")/../.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

python3 "$source/po/catalogue.py" check "$source/po"

# refused NAME WORDS SED_SCRIPT FILE: the mutation is refused with WORDS.
refused() {
    local name=$1 words=$2 script=$3 file=$4
    rm -rf "$scratch/po" && cp -r "$source/po" "$scratch/po"
    sed -i -e "$script" "$scratch/po/$file"
    if python3 "$source/po/catalogue.py" check "$scratch/po" 2>"$scratch/error"; then
        echo "FAIL: $name: accepted"; failed=1
    elif ! grep -q -- "$words" "$scratch/error"; then
        echo "FAIL: $name: said $(cat "$scratch/error")"; failed=1
    fi
}
refused "a text missing" "undo is not translated" '/^msgctxt "undo"$/,/^$/d' cs.po
refused "a placeholder renamed" "placeholders differ" 's/^msgstr "Variation {number}"/msgstr "Variation {count}"/' en.po
refused "a placeholder dropped" "placeholders differ" 's/^msgstr "Picture recipe: {recipe}"/msgstr "Picture recipe"/' en.po
refused "Slovak left in" "still the Slovak text" 's/^msgstr "Undo"/msgstr "Späť"/' en.po
refused "a template text changed" "not the template's" '0,/^msgid "Späť"/s//msgid "Spät"/' en.po
refused "an empty translation" "empty or fuzzy" 's/^msgstr "Redo"/msgstr ""/' en.po
refused "an unknown id" "not in orvenit.pot" '$s/$/\n\nmsgctxt "nothing_such"\nmsgid "Nic"\nmsgstr "Nothing"/' en.po
refused "a fuzzy translation" "empty or fuzzy" 's/^msgctxt "redo"$/#, fuzzy\nmsgctxt "redo"/' cs.po
refused "a language without its file" "No such file" 's/sk en cs/sk en cs de/' LINGUAS

# Strings with Slovak letters in the windows' and the page's code, outside
# comments: a text a person reads belongs in po/orvenit.pot. "×" is a sign, not a word.
if grep -rnP --include='*.cpp' --include='*.h' '^(?!\s*//).*"[^"]*[áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ][^"]*"' \
        "$source/Unit1" "$source/app" "$source/app_win32" "$source/web" | grep -v '//.*"[^"]*"\s*$' > "$scratch/inline"; then
    echo "FAIL: Slovak texts in the code, not in po/orvenit.pot:"; cat "$scratch/inline"; failed=1
fi
# And in the page's scripts (index.html keeps its Slovak as the first paint
# before the scripts run; the scripts replace every text).
if grep -nP '^(?!\s*//).*["'"'"'`][^"'"'"'`]*[áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ]' "$source"/web/*.js > "$scratch/inline"; then
    echo "FAIL: Slovak texts in the page's scripts, not in po/orvenit.pot:"; cat "$scratch/inline"; failed=1
fi
exit $failed
