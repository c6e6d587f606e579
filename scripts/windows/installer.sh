#!/usr/bin/env bash
# Makes the Windows installer dist/orvenit-VERSION-windows-x86_64.msi from the
# files scripts/windows/pack.sh put together, with wixl from
# packaging/windows/orvenit.wxs: a per-user install without administrator
# rights. The same commit gives the same bytes: the codes are derived from
# the version and the files, the cabinet's times are the files' (dated
# SOURCE_DATE_EPOCH by pack.sh) and wixl sees the clock stopped at
# SOURCE_DATE_EPOCH for the package's own dates.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/environment.sh
files=$out/pack/$release
msi=dist/$release.msi
work=$out/installer
rm -rf "$work" "$msi"
mkdir -p "$work"

# name_guid NAME: a name-based (SHA-1) GUID, the same for the same name.
name_guid() {
    local h
    h=$(printf 'orvenit %s' "$1" | sha1sum | tr a-f A-F)
    printf '%s-%s-5%s-%X%s-%s\n' "${h:0:8}" "${h:8:4}" "${h:13:3}" $(((16#${h:16:1} & 3) | 8)) "${h:17:3}" "${h:20:12}"
}
# A product code per version (the upgrade code stays); a package code per content.
product_code=$(name_guid "product $version")
package_code=$(name_guid "package $(cd "$files" && find . -type f | LC_ALL=C sort | xargs sha256sum | sha256sum)")

# libfaketime, the clock stopped (an absolute time without @) for wixl's and
# msibuild's dates; the files' own times stay real (NO_FAKE_STAT).
clock=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
stopped_clock=(env TZ=UTC NO_FAKE_STAT=1 FAKETIME="$clock" LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1)
# wixl takes the files' names relative to the folder it runs in.
(cd "$out/pack" && "${stopped_clock[@]}" wixl --arch x64 -o "$work/orvenit.msi" -D Version="$version" \
    -D ProductCode="$product_code" -D Files="$release" \
    -D Icon=../app_win32/orvenit.ico "$root/packaging/windows/orvenit.wxs")

# What wixl leaves out or cannot write: the code page of the tables (1250, which
# holds the publisher's í and č), the publisher's real name in the tables and
# in the summary (there in code page 1250's bytes, the summary's code page),
# the Slovak template and the package code.
printf '\r\n\r\n1250\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
"${stopped_clock[@]}" msibuild "$work/orvenit.msi" -i "$work/_ForceCodepage.idt"
"${stopped_clock[@]}" msibuild "$work/orvenit.msi" -q "UPDATE Property SET Value = 'Klíčok' WHERE Property = 'Manufacturer'"
# What the window remembers (its magnification, under the key the components
# mark themselves with) goes when the program goes: a key named "-" is removed
# whole on uninstalling. wixl has no element for it.
"${stopped_clock[@]}" msibuild "$work/orvenit.msi" -q \
    "INSERT INTO \`Registry\` (\`Registry\`, \`Root\`, \`Key\`, \`Name\`, \`Component_\`) VALUES ('RemoveSettings', 1, 'Software\\Orvenit', '-', 'UserPrograms')"
"${stopped_clock[@]}" msibuild "$work/orvenit.msi" -s "Orvenit $version" "$(printf 'Kl\xed\xe8ok')" "x64;1051" "{$package_code}"
mv "$work/orvenit.msi" "$msi"
echo "windows: $msi ($(du -k "$msi" | cut -f1) KiB)"
