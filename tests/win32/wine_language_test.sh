#!/usr/bin/env bash
# The Windows window's language under Wine: with nothing remembered it
# speaks the Windows user's language (Wine's LC_ALL: Czech, then English for
# German); "Jazyk" in the picture's menu switches it at once, the picture
# staying the renderer's, and the choice is there at the next start. The save
# dialog's title shows the language a window speaks.
#   wine_language_test.sh ORVENIT.EXE LINUX-ORVENIT-RENDER CLOSE-WINDOW
# Wine's prefix and settings come from the environment (cross-windows.sh).
set -euo pipefail
orvenit=$1 render=$2 close_window=$3

for tool in wine xvfb-run xauth xdotool xwininfo import compare; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" bash "$0" "$@"
fi

# A server of this display's own (see wine_window_test.sh).
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    # Left as the other tests expect it: Slovak chosen, nothing else remembered.
    wine reg delete 'HKCU\Software\Orvenit' /f >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Orvenit' /v language /t REG_SZ /d sk /f >/dev/null 2>&1 || true
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../window_helpers.sh"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 ||
    fail "cannot set LogPixels to 96"
wine reg delete 'HKCU\Software\Orvenit' /f >/dev/null 2>&1 || true
"$render" -o "$work/expected.png"

# start LOCALE: the window as a Windows user of that locale starts it.
start() {
    LC_ALL=$1 wine "$orvenit" &
    pid=$!
    wait_for_window 600
    read_geometry
    xdotool windowfocus --sync "$wid"
    screen_shows 5 30 256 "$work/expected.png" "the first picture under $1"
}
# save_dialog_is TITLE: Ctrl+S opens the save dialog titled so (a pattern:
# under a locale the Linux side lacks, Wine writes the X title's letters
# without their accents); it is cancelled.
save_dialog_is() {
    local dialog
    xdotool windowfocus --sync "$wid"
    xdotool key ctrl+s
    dialog=$(shown_window "$1" 300)
    [ -n "$dialog" ] || fail "no save dialog titled '$1'"
    xdotool windowfocus --sync "$dialog"
    xdotool key Escape
    window_gone "$1" 100 || fail "the save dialog '$1' stayed open"
}
# choose_language N: the Nth item (from 1: the system's, then Slovenčina,
# English, Čeština) of "Jazyk", the picture menu's last item.
choose_language() {
    xdotool windowfocus --sync "$wid"
    xdotool key shift+F10
    sleep 1
    xdotool key Up Right
    sleep 0.5
    # The submenu opens on its first item.
    for _ in $(seq $(($1 - 1))); do xdotool key Down; done
    xdotool key Return
    sleep 0.5
}

# Locale names with an encoding Wine knows, so its X titles stay UTF-8.
start cs_CZ.UTF-8
save_dialog_is 'Ulo.it obr.zek'
choose_language 3  # English
save_dialog_is 'Save picture'
screen_shows 5 30 256 "$work/expected.png" "the picture after English was chosen"
close_and_expect_zero
pid=

# Remembered, whatever the user's language.
start de_DE.UTF-8
save_dialog_is 'Save picture'
choose_language 1  # the system's: German is not there, so English
save_dialog_is 'Save picture'
close_and_expect_zero
pid=
start cs_CZ.UTF-8
save_dialog_is 'Ulo.it obr.zek'
close_and_expect_zero
pid=
echo "the Windows window's languages: passed"
