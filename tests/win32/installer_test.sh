#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own: it installs
# without asking (msiexec /qn) for the user alone, the installed renderer runs,
# the Start menu has the window's shortcut, "Apps & features" lists Orvenit
# with its version and publisher, and uninstalling leaves nothing of it: no
# file, no shortcut, no registry key.
#   installer_test.sh ORVENIT.MSI WINE-PREFIX
set -euo pipefail
msi=$(realpath "$1")
export WINEPREFIX=$2 WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko offers, no menu entries on the Linux desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine's console tools write their text in the locale's encoding.
export LC_ALL=C.UTF-8

for tool in wine wineserver msiinfo; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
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
uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
# The installer writes nothing for all users: no key under HKLM's list either.
machine_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"

# The prefix is made once and kept; one left by a run that failed half way
# (with Orvenit still in it) is made anew.
if [ -e "$folder" ] || [ -e "$menu" ]; then
    rm -rf "$WINEPREFIX"
fi
[ -f "$WINEPREFIX/system.reg" ] || { wineboot --init >/dev/null 2>&1 && wineserver --wait; }
wineserver --persistent
trap 'wineserver --kill 2>/dev/null || true' EXIT

# The prefix's files before, to compare with after uninstalling (Wine's own
# logs and caches aside).
files() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | LC_ALL=C sort); }
before=$(files)

wine msiexec /i "$msi" /qn || fail "msiexec /i exited with $?"
for f in orvenit.exe orvenit-render.exe README.txt licenses/Orvenit.txt licenses/libpng.txt; do
    [ -f "$folder/$f" ] || fail "$f is not in %LocalAppData%\\Programs\\Orvenit"
done
answer=$(wine "$folder/orvenit-render.exe" --version | tr -d '\r') || fail "the installed orvenit-render --version failed"
grep -qF "$version" <<<"$answer" || fail "the installed renderer says \"$answer\", not version $version"
shortcut=$menu/Orvenit.lnk
[ -f "$shortcut" ] || fail "no Start menu shortcut Orvenit.lnk"
# A shortcut names its target's path in UTF-16.
strings -el "$shortcut" | grep -qi 'Programs\\Orvenit\\orvenit.exe' || fail "the shortcut does not start orvenit.exe"
[ -f "$menu/Licencie.lnk" ] || fail "no Start menu shortcut to the licences"
entry=$(wine reg query "$uninstall_key" | tr -d '\r') || fail "no uninstall entry $uninstall_key"
for value in "DisplayName.*Orvenit" "DisplayVersion.*$version" "Publisher.*Klíčok"; do
    grep -q "$value" <<<"$entry" || { echo "$entry" >&2; fail "the uninstall entry has no $value"; }
done
if wine reg query "$machine_key" >/dev/null 2>&1; then fail "the installer wrote for all users ($machine_key)"; fi

wine msiexec /x "$msi" /qn || fail "msiexec /x exited with $?"
[ ! -e "$folder" ] || fail "uninstalling left $(cd "$programs" && find Orvenit | head -n 5)"
[ ! -e "$menu" ] || fail "uninstalling left the Start menu folder"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "uninstalling left $uninstall_key"; fi
if wine reg query "HKCU\\Software\\Orvenit" >/dev/null 2>&1; then fail "uninstalling left HKCU\\Software\\Orvenit"; fi
after=$(files)
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") >&2; fail "uninstalling left files behind"; }
echo "installer: installs for the user alone, runs, and uninstalls leaving nothing"
