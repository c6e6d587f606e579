#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own: it installs
# without asking (msiexec /qn) for the user alone, the installed renderer runs,
# the installed window opens on a virtual X screen and closes, the Start menu
# has the window's shortcut, "Open with" offers the window for PNG, SVG and
# GIF files and its command opens such a file, "Apps & features" lists
# Orvenit with its version and publisher, and uninstalling leaves nothing of
# it, not even what the window remembered: no file, no shortcut, no registry
# key.
#   installer_test.sh ORVENIT.MSI WINE-PREFIX CLOSE-WINDOW
set -euo pipefail
msi=$(realpath "$1")
close_window=$(realpath "$3")
export WINEPREFIX=$2 WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko offers, no menu entries on the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

for tool in wine wineserver msiinfo xvfb-run xauth xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
if [ -z "${ORVENIT_IN_XVFB:-}" ]; then
    exec env ORVENIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" bash "$0" "$@"
fi
source "$(dirname "$0")/../window_helpers.sh"
fail() { echo "FAIL: installer: $*" >&2; exit 1; }

properties=$(msiinfo export "$msi" Property | tr -d '\r')
property() { awk -F'\t' -v name="$1" '$1 == name { print $2 }' <<<"$properties"; }
product_code=$(property ProductCode)
version=$(property ProductVersion)
[ -n "$product_code" ] && [ -n "$version" ] || fail "no ProductCode or ProductVersion in $msi"

user=$WINEPREFIX/drive_c/users/$(id -un)
programs=$user/AppData/Local/Programs
folder=$programs/Orvenit
menu=$user/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Orvenit
# Windows Installer keeps a product installed for one user under HKCU, its
# code packed (each group's hex digits reversed, then the last two groups'
# bytes each).
packed_guid() {
    local g=${1//[\{\}-]/} packed i
    packed=$(rev <<<"${g:0:8}")$(rev <<<"${g:8:4}")$(rev <<<"${g:12:4}")
    for ((i = 16; i < 32; i += 2)); do packed+=${g:i+1:1}${g:i:1}; done
    echo "$packed"
}
user_product_key="HKCU\\Software\\Microsoft\\Installer\\Products\\$(packed_guid "$product_code")"
# The uninstall entry ("Apps & features"): Wine's msiexec writes it under
# HKLM even for a product installed for one user; looked for under both.
uninstall_keys=("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
                "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code")

# The prefix is made once and kept; one left by a run that failed half way
# (with Orvenit still in it) is made anew.
if [ -e "$folder" ] || [ -e "$menu" ]; then
    rm -rf "$WINEPREFIX"
fi
[ -f "$WINEPREFIX/system.reg" ] || { wineboot --init >/dev/null 2>&1 && wineserver --wait; }
wineserver --persistent
trap 'wineserver --kill 2>/dev/null || true' EXIT

# The prefix's files before, to compare with after uninstalling: Windows'
# own folder aside, and Windows Installer's folder for its products' icons,
# which it makes for the first and leaves (empty once the icon is gone).
files() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | LC_ALL=C sort) |
        grep -vx '\./users/[^/]*/AppData/Roaming/Microsoft/Installer'
}
before=$(files)

wine msiexec /i "$msi" /qn || fail "msiexec /i exited with $?"
for f in orvenit.exe orvenit-render.exe README.txt licenses/Orvenit.txt licenses/libpng.txt; do
    [ -f "$folder/$f" ] || fail "$f is not in %LocalAppData%\\Programs\\Orvenit"
done
answer=$(wine "$folder/orvenit-render.exe" --version | tr -d '\r') || fail "the installed orvenit-render --version failed"
grep -qF "$version" <<<"$answer" || fail "the installed renderer says \"$answer\", not version $version"
# The installed window opens (its first start in a new prefix also starts
# Wine's desktop: up to a minute) and ends with exit status 0 when closed.
wine "$folder/orvenit.exe" &
pid=$!
wait_for_window 600
close_and_expect_zero
shortcut=$menu/Orvenit.lnk
[ -f "$shortcut" ] || fail "no Start menu shortcut Orvenit.lnk"
target=$(strings -a "$shortcut"; strings -a -el "$shortcut")
grep -qiF 'Programs\Orvenit\orvenit.exe' <<<"$target" || fail "the shortcut does not start orvenit.exe"
[ -f "$menu/Licencie.lnk" ] || fail "no Start menu shortcut to the licences"
# "Open with": the command Windows runs with the file chosen, and the types
# it is offered for. A picture the installed renderer wrote opens the window
# (a file that gives no picture would open none).
open_key='HKCU\Software\Classes\Applications\orvenit.exe'
command=$(wine reg query "$open_key\shell\open\command" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^.*REG_SZ *//p')
grep -qiF '\Programs\Orvenit\orvenit.exe" "%1"' <<<"$command" || fail "the \"Open with\" command is '$command'"
for type in .png .svg .gif; do
    wine reg query "$open_key\SupportedTypes" /v "$type" >/dev/null 2>&1 || fail "\"Open with\" does not offer $type"
    wine reg query "HKCU\\Software\\Classes\\$type\\OpenWithList\\orvenit.exe" >/dev/null 2>&1 ||
        fail "$type files do not list the window to open with"
done
wine "$folder/orvenit-render.exe" --recipe orv1.v20.l-7.d40.s90.r12345.f0 -o 'C:\orvenit-open.png' ||
    fail "the installed renderer cannot write a picture"
exe=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<<"$command")
wine "$exe" 'C:\orvenit-open.png' &
pid=$!
wait_for_window 600
close_and_expect_zero
rm "$WINEPREFIX/drive_c/orvenit-open.png"
wine reg query "$user_product_key" >/dev/null 2>&1 || fail "not installed for the user alone (no $user_product_key)"
# Exported (UTF-16), as reg query would print the name in the console's code page.
entry=
for key in "${uninstall_keys[@]}"; do
    if wine reg export "$key" 'C:\orvenit-entry.reg' /y >/dev/null 2>&1; then
        entry=$(iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/orvenit-entry.reg" | tr -d '\r')
        rm "$WINEPREFIX/drive_c/orvenit-entry.reg"
        break
    fi
done
[ -n "$entry" ] || fail "no uninstall entry for $product_code"
for value in "DisplayName.*Orvenit" "DisplayVersion.*$version" "Publisher.*Klíčok"; do
    grep -q "$value" <<<"$entry" || { echo "$entry" >&2; fail "the uninstall entry has no $value"; }
done

# A magnification the person chose is remembered under the program's key.
wine reg add 'HKCU\Software\Orvenit' /v magnification /t REG_DWORD /d 2 /f >/dev/null 2>&1 ||
    fail "cannot write the remembered magnification"
wine msiexec /x "$msi" /qn || fail "msiexec /x exited with $?"
[ ! -e "$folder" ] || fail "uninstalling left $(cd "$programs" && find Orvenit | head -n 5)"
[ ! -e "$menu" ] || fail "uninstalling left the Start menu folder"
for key in "$user_product_key" "${uninstall_keys[@]}"; do
    if wine reg query "$key" >/dev/null 2>&1; then fail "uninstalling left $key"; fi
done
if wine reg query "HKCU\\Software\\Orvenit" >/dev/null 2>&1; then fail "uninstalling left HKCU\\Software\\Orvenit"; fi
for key in "$open_key" 'HKCU\Software\Classes\.png\OpenWithList\orvenit.exe'; do
    if wine reg query "$key" >/dev/null 2>&1; then fail "uninstalling left $key"; fi
done
after=$(files)
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") >&2; fail "uninstalling left files behind"; }
echo "installer: installs for the user alone, the window opens, also with a file, and uninstalling leaves nothing"
