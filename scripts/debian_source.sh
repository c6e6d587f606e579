#!/usr/bin/env bash
# Unpacks Debian's source package (patches applied) into a folder.
#   debian_source.sh PACKAGE VERSION FOLDER
# The installed revision first; a security update may have replaced it in the
# archive, and then the newest revision of the same upstream release, which
# differs only in Debian's patches.
set -euo pipefail
cd "$(dirname "$0")/.."
package=$1 version=$2 folder=$3
mkdir -p "$folder"
folder=$(realpath "$folder")
# apt-get source needs a deb-src entry for the suites the packages came from.
if [ -z "$(apt-cache showsrc "$package" 2>/dev/null)" ]; then
    . /etc/os-release
    list=/etc/apt/sources.list.d/orvenit-debian-sources.sources
    echo "Adding $list (deb-src for $VERSION_CODENAME)"
    bash scripts/as_root.sh tee "$list" >/dev/null <<END
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $VERSION_CODENAME-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
END
    bash scripts/as_root.sh apt-get -o DPkg::Lock::Timeout=900 update
fi
known=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -Vru)
log=$folder/apt-get-source.log
for candidate in "$version" $(grep -F "${version%-*}-" <<<"$known" | grep -vxF "$version" || true); do
    grep -qxF "$candidate" <<<"$known" || continue
    if (cd "$folder" && apt-get source -q "$package=$candidate" >>"$log" 2>&1); then
        [ "$candidate" = "$version" ] || echo "debian_source: $package $version is no longer in the archive; took $candidate"
        exit 0
    fi
done
cat "$log" >&2
echo "debian_source: cannot fetch the source of $package $version" >&2
exit 1
