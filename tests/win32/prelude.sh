# The Windows window under Wine on a virtual X screen, for a shared scenario
# (tests/scenarios/): sourced by a driver as
#   source tests/win32/prelude.sh SCREEN -- ORVENIT.EXE RENDER CLOSE-WINDOW SILENT-OWNER DROP-FILE
# as tests/x11/prelude.sh is for the Qt window; RENDER is the Linux renderer.
# Wine's prefix and settings come from the environment (cross-windows.sh).
# The Wine server is started afresh on this display, the density set to 96
# dpi, no magnification remembered and the language Slovak.
screen=$1
shift 2
orvenit=$1 render=$2 close_window=$3 silent_owner=${4:-} drop_file=${5:-}

for tool in wine winepath xvfb-run xauth xdotool xwininfo import compare convert xclip; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96 -noreset" bash "$0" "$@"
fi

# A Wine server left from earlier runs without this display keeps its
# desktop elsewhere and no window would show here: start afresh, with one
# server for every program the test starts (a program started while the last
# one's server shuts down can lose its connection).
restart_wine_server() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wineserver -p
}
restart_wine_server

work=$(mktemp -d)
pid= owner=
# Wine's own helpers (its desktop, its services) end with the prefix's
# server, before the X server goes; a driver's restore_prefix (if any) first
# leaves the prefix as it was found.
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$owner" ] && kill "$owner" 2>/dev/null
    declare -F restore_prefix >/dev/null && restore_prefix
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../window_helpers.sh"
# As designed: 96 dpi, no magnification remembered. Wine 10 reads the
# density only as its server starts.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 ||
    fail "cannot set LogPixels to 96"
restart_wine_server
wine reg delete 'HKCU\Software\Orvenit' /f >/dev/null 2>&1 || true
# The window speaks its Windows user's language, English under Wine's own
# default; the scenarios read its Slovak texts, so Slovak is chosen as its
# language menu would remember it.
wine reg add 'HKCU\Software\Orvenit' /v language /t REG_SZ /d sk /f >/dev/null 2>&1

window_name="the Windows window under Wine"
# Wine's first window on a new display starts its desktop process too.
window_start_wait=600
window_program=(wine "$orvenit")
native_path() { winepath -w "$1"; }
# Messages name the file as Windows does: its folder is Wine's drive.
shown_path() { printf '*%s' "${1##*/}"; }
# drag_length_thumb: as the Qt window's, in moves Wine's slider follows.
drag_length_thumb() {
    local thumb=$((275 + 16 + 68 * (2 + 50) / 150 + 8)) to
    xdotool mousemove --sync $((x + thumb)) $((y + 143)) mousedown 1
    for to in 15 30 45; do
        sleep 0.2
        xdotool mousemove --sync $((x + thumb + to)) $((y + 143))
    done
    sleep 0.2
    xdotool mouseup 1
    least_length=40
}
copied_recipe() { clipboard_recipe; }

start_window() {
    "${window_program[@]}" "$@" &
    pid=$!
    wait_for_window "$window_start_wait"
    read_geometry
}
