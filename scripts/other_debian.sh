#!/usr/bin/env bash
# Orvenit on another Debian release, as a person with a fresh machine meets
# it: a minimal root made by debootstrap, git installed as the README says,
# the checkout cloned into it, the README's first command (set-up, build and
# the window on an X server), then the second one's set-up, the build with
# -Werror and its whole ctest (the windows under Xvfb and sway, the page in
# Chromium), and the renderer's bytes against this machine's on the sessions
# the other platforms compare.
#   other_debian.sh RENDER [SUITE [CACHE]]
# RENDER: this machine's orvenit-render; SUITE: the release (default trixie);
# CACHE: where the pristine root is kept between runs (default
# build-debian). Needs root, debootstrap and the network to Debian's archive;
# prints "SKIPPED: reason" and exits 77 without them.
set -euo pipefail
render=$(realpath "$1")
suite=${2:-trixie}
cache=$(realpath -m "${3:-build-debian}")
checkout=$(realpath "$(dirname "$0")/..")
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || { echo "SKIPPED: needs root for debootstrap and chroot"; exit 77; }
for tool in debootstrap chroot unshare git Xvfb xauth xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (bash scripts/setup.sh test installs it)"; exit 77; }
done

# Every mount below lives in a private mount namespace, so it goes away with
# the stage however the stage ends. The root has the device nodes debootstrap
# made; the machine's own /dev is never mounted into it.
if [ -z "${ORVENIT_IN_NAMESPACE:-}" ]; then
    exec env ORVENIT_IN_NAMESPACE=1 unshare --mount --propagation private bash "$0" "$render" "$suite" "$cache"
fi

mirror=http://deb.debian.org/debian
seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(seconds)" 'BEGIN { printf "%.0f", b - a }'; }
stage_start=$(seconds)

# The pristine root, made once and kept as a tar file.
# shellcheck source=tests/pristine_root.sh
source "$checkout/tests/pristine_root.sh"
keep_pristine_root "$suite" "$cache" "$mirror"

work=$(mktemp -d "$cache/run.XXXXXX")
logs=$cache/$suite-logs
root=$work/root
xvfb=
window=
cleanup() {
    [ -n "$window" ] && kill "$window" 2>/dev/null && wait "$window" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    # Nothing is removed through a mount.
    # The logs stay where the next run replaces them.
    [ -d "$work" ] && { rm -rf "$logs"; mkdir -p "$logs"; cp "$work"/*.log "$logs/" 2>/dev/null || true; }
    for mount in "$root/tmp/.X11-unix" "$root/mnt/checkout" "$root/dev/ptmx" "$root/dev/pts" "$root/dev/shm" \
        "$root/proc" "$root"; do
        mountpoint -q "$mount" 2>/dev/null && { umount "$mount" || umount -l "$mount"; }
    done
    if findmnt -rn -o TARGET | grep -q -F "$root"; then
        echo "other_debian.sh: $work is still mounted; left in place" >&2
    else
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT
mkdir "$root"
tar -C "$root" -xf "$base"
# The root is a mount of its own, as a machine's root is: the tests'
# private namespaces (a small tmpfs, a full disk) change its propagation.
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
# Terminals for the tests that need one: a devpts instance of the root's own.
mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
# Chromium keeps its shared memory there.
mount -t tmpfs -o mode=1777,size=1g shm "$root/dev/shm"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# The root trusts the certificates this machine trusts (a proxy's among
# them) for what it fetches over HTTPS: npm's packages.
mkdir -p "$root/etc/ssl"
[ -f /etc/ssl/certs/ca-certificates.crt ] && cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/host-certificates.crt"
mkdir -p "$root/mnt/checkout"
mount --bind -o ro "$checkout" "$root/mnt/checkout"
mount -o remount,bind,ro "$root/mnt/checkout"

jobs=$(nproc)
# in_root COMMAND...: as root in the root, with a minimal environment: no
# locale, as a fresh system has.
in_root() {
    chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        NODE_EXTRA_CA_CERTS=/etc/ssl/host-certificates.crt DEBIAN_FRONTEND=noninteractive "$@"
}
# step NAME COMMAND: one shell command in the checkout in the root, its
# output kept in a log and shown when it fails.
step() {
    local name=$1 start
    start=$(seconds)
    in_root bash -c "set -euo pipefail; cd /src/orvenit; $2" >"$work/$name.log" 2>&1 ||
        { tail -n 60 "$work/$name.log"; fail "$suite: $name failed (the whole log: $logs/$name.log)"; }
    echo "$suite: $name: $(elapsed "$start") s"
}

# As the README says for a fresh minimal install: git first, then the clone.
start=$(seconds)
in_root bash -c 'apt-get -qq update && apt-get install -y -q git' >"$work/git.log" 2>&1 ||
    { cat "$work/git.log"; fail "$suite: apt-get install git failed"; }
in_root git clone -q /mnt/checkout /src/orvenit || fail "$suite: git clone failed"
echo "$suite: git and the clone: $(elapsed "$start") s"

# The README's first command on an X server outside the root: it sets up,
# builds and opens the window.
mkdir -m 700 "$root/tmp/runtime"
cookie=$root/tmp/runtime/Xauthority
# shellcheck source=tests/x_server.sh
source "$checkout/tests/x_server.sh"
start_x_server "$cookie" "$work/xvfb.log" 150 200
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
start=$(seconds)
# Started by exec all the way down, so that this pid becomes the window's
# (run.sh ends by exec too).
(exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive DISPLAY="$display" XDG_RUNTIME_DIR=/tmp/runtime \
    XAUTHORITY=/tmp/runtime/Xauthority bash /src/orvenit/scripts/run.sh >"$work/run.log" 2>&1) &
window=$!
wid=
# Set-up and a Release build come first: up to half an hour on two cores.
for _ in $(seq 18000); do
    wid=$(XAUTHORITY=$cookie DISPLAY=$display xdotool search --onlyvisible --name '^Orvenit' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    kill -0 "$window" 2>/dev/null || { tail -n 60 "$work/run.log"; fail "$suite: scripts/run.sh ended before the window showed"; }
    sleep 0.1
done
[ -n "$wid" ] || { tail -n 60 "$work/run.log"; fail "$suite: the window of scripts/run.sh did not appear"; }
kill "$window"
wait "$window" 2>/dev/null || true
window=
umount "$root/tmp/.X11-unix"
kill "$xvfb" && wait "$xvfb" 2>/dev/null || true
xvfb=
# Started with no locale at all, the window said nothing.
grep '^orvenit: ' "$work/run.log" && fail "$suite: the window started by scripts/run.sh printed the above"
echo "$suite: scripts/run.sh set up, built and opened the window: $(elapsed "$start") s"

# The second command's set-up and main build, with its whole ctest.
step setup "bash scripts/setup.sh test && bash scripts/setup.sh web"
step build "cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVENIT_WERROR=ON && cmake --build build -j $jobs"
step ctest "cd build && ctest --output-on-failure -j $jobs"
# The release files made there, with lintian of that release.
step package "bash scripts/setup.sh package && bash scripts/package.sh"

# The same bytes as this machine's renderer draws. Each side of the
# comparison works in a folder of its own inside the root, which the root's
# renderer is started in.
mkdir "$root/tmp/compare"
in_root_render() {
    chroot "$root" env -i -C "${PWD#"$root"}" PATH=/usr/bin:/bin /src/orvenit/build/tools/orvenit-render "$@"
}
export -f in_root_render
export root
TMPDIR=$root/tmp/compare bash "$checkout/scripts/compare_renderers.sh" "debian-$suite" "$render" \
    bash -c 'in_root_render "$@"' in_root_render
echo "$suite: every stage passed in $(elapsed "$stage_start") s"
