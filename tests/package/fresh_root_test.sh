#!/usr/bin/env bash
# The package on a fresh Debian: a minimal root made by debootstrap, the
# package installed there with apt as a user would (apt fetching what it
# depends on), the installed renderer drawing the build's first picture,
# `orvenit --version` without a display, the installed window on an X server
# showing its title, then a purge that leaves not one file of it behind.
#   fresh_root_test.sh DEB RENDER [CACHE [SUITE]]
# DEB: the package; RENDER: the build's orvenit-render to compare with;
# CACHE: where the pristine root is kept between runs (default
# build-package/fresh-root); SUITE: the Debian release of the root (default
# this machine's: a package built here must also install on the next one). Needs root, debootstrap and the network to
# Debian's archive; prints "SKIPPED: reason" and exits 77 without them.
set -euo pipefail
deb=$(realpath "$1") render=$(realpath "$2")
cache=$(realpath -m "${3:-build-package/fresh-root}")
suite=${4:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || { echo "SKIPPED: needs root for debootstrap and chroot"; exit 77; }
for tool in debootstrap chroot unshare Xvfb xauth xdotool xprop compare; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (bash scripts/setup.sh package installs it)"; exit 77; }
done

# Every mount below lives in a private mount namespace, so it goes away with
# the test however the test ends.
if [ -z "${ORVENIT_IN_NAMESPACE:-}" ]; then
    exec env ORVENIT_IN_NAMESPACE=1 unshare --mount --propagation private bash "$0" "$deb" "$render" "$cache" "$suite"
fi

mirror=http://deb.debian.org/debian
seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(seconds)" 'BEGIN { printf "%.1f", b - a }'; }

# The pristine root, made once and kept as a tar file.
# shellcheck source=tests/pristine_root.sh
source "$(dirname "$0")/../pristine_root.sh"
keep_pristine_root "$suite" "$cache" "$mirror"

work=$(mktemp -d "$cache/run.XXXXXX")
root=$work/root
xvfb=
window=
cleanup() {
    [ -n "$window" ] && kill "$window" 2>/dev/null && wait "$window" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    # Nothing is removed through a mount: the X socket folder in the root is
    # the machine's own.
    for mount in "$root/tmp/.X11-unix" "$root/proc"; do
        mountpoint -q "$mount" 2>/dev/null && { umount "$mount" || umount -l "$mount"; }
    done
    if findmnt -rn -o TARGET | grep -q -F "$root"; then
        echo "fresh_root_test.sh: $work is still mounted; left in place" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
mkdir "$root"
tar -C "$root" -xf "$base"
mount -t proc proc "$root/proc"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get -qq update || fail "apt-get update failed in the fresh root"

cp "$deb" "$root/tmp/"
package=/tmp/$(basename "$deb")
install_package() {
    in_root apt-get install -y -q "$package" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "apt-get install ./$(basename "$deb") failed"; }
}
purge_package() {
    in_root apt-get purge -y -q orvenit >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge failed"; }
    in_root dpkg-query -W orvenit >/dev/null 2>&1 && fail "orvenit is still known to dpkg after the purge"
    return 0
}

# As a user does it: apt fetches what the package depends on from Debian's
# archive.
start=$(seconds)
install_package
echo "apt-get install ./$(basename "$deb") on the fresh root, with its dependencies: $(elapsed "$start") s"

# Every path of the root, with the contents of its files outside /var, to
# compare before and after the package. /proc, /tmp and what only apt keeps
# for itself (lists, downloads, logs) are left out. The dependencies stay
# installed between the two snapshots, so the comparison sees the package
# alone.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./var/cache/apt -o -path ./var/lib/apt \
        -o -path ./var/log \) -prune -o -print | sort) >"$1"
    (cd "$root" && find ./etc ./usr ./opt ./root -xdev -type f -print0 | sort -z | xargs -0 md5sum) >>"$1"
}
purge_package
snapshot "$work/before"
install_package

# The installed renderer draws what the build's draws.
"$render" -o "$work/expected.png"
in_root orvenit-render -o /tmp/first.png || fail "the installed orvenit-render failed"
diff=$(compare -metric AE "$root/tmp/first.png" "$work/expected.png" null: 2>&1 || true)
[ "$diff" = 0 ] || fail "the installed renderer's first picture differs from the build's in $diff pixels"
help=$(in_root orvenit-render --help) || fail "orvenit-render --help failed"
[[ "$help" == *--print-recipe* ]] || fail "orvenit-render --help printed no options"

# No display at all: the version is printed all the same.
version=$(in_root orvenit --version) || fail "orvenit --version failed without a display"
[[ "$version" == "orvenit "[0-9]* ]] || fail "orvenit --version printed '$version'"
for page in orvenit orvenit-render; do
    [ -f "$root/usr/share/man/man1/$page.1.gz" ] || fail "no man page $page(1)"
done

# The installed window on an X server outside the root, through its socket.
# On a server of its own (tests/x_server.sh).
mkdir -m 700 "$root/tmp/runtime"
cookie=$root/tmp/runtime/Xauthority
server_log() { echo "--- Xvfb $display (still running: $(kill -0 "$xvfb" 2>/dev/null && echo yes || echo no)):"; cat "$work/xvfb.log"; }
# shellcheck source=tests/x_server.sh
source "$(dirname "$0")/../x_server.sh"
start_x_server "$cookie" "$work/xvfb.log" 90 140
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
chroot "$root" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime \
    XAUTHORITY=/tmp/runtime/Xauthority orvenit >"$work/window.log" 2>&1 &
window=$!
wid=
# A first start in a fresh root builds font caches: up to a minute on a busy
# machine.
for _ in $(seq 600); do
    wid=$(XAUTHORITY=$cookie DISPLAY=$display xdotool search --onlyvisible --name '^Orvenit' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    kill -0 "$window" 2>/dev/null || { cat "$work/window.log"; server_log; fail "the installed window ended before it showed"; }
    sleep 0.1
done
[ -n "$wid" ] || { cat "$work/window.log"; server_log; fail "the installed window did not appear"; }
title=$(LC_ALL=C.UTF-8 XAUTHORITY=$cookie DISPLAY=$display xprop -id "$wid" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
[ "$title" = "Orvenit / Klíčok" ] || fail "the window's title is '$title'"
echo "the installed window shows \"$title\""
kill "$window"
wait "$window" 2>/dev/null || true
window=
umount "$root/tmp/.X11-unix"

# The purge leaves the root as it was before the package, file for file,
# and no file the package listed.
in_root dpkg-query -L orvenit >"$work/files"
purge_package
while read -r path; do
    if [ -e "$root$path" ] && [ ! -d "$root$path" ]; then fail "the purge left $path"; fi
done <"$work/files"
snapshot "$work/after"
if ! left=$(diff "$work/before" "$work/after"); then
    fail "the purge left the root changed:"$'\n'"$left"
fi
echo "purged: nothing of the package is left"
echo "5 passed, 0 failed"
