#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing, with apt-get
# (as root, or through sudo); nothing when all are there.
#   install_packages.sh [--no-install-recommends] PACKAGE...
set -euo pipefail
options=()
if [ "${1:-}" = --no-install-recommends ]; then
    options+=("$1")
    shift
fi
missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# Another installer may hold the lock for a while (a desktop's updater, say).
apt=(bash "$(dirname "$0")/as_root.sh" apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y "${options[@]}" "${missing[@]}"
