#!/usr/bin/env bash
# On a full file system the renderer fails with one line naming the path and
# the system's reason, leaves an existing file byte for byte as it was and no
# temporary file behind, at every scale. The file system is a small tmpfs in a
# private mount namespace, so nothing outside the test sees it.
set -uo pipefail
render=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=tests/tools/private_namespace.sh
source "$(dirname "$0")/private_namespace.sh"
in_private_namespace "no tmpfs to fill" "$0" "$render"

work=$2
disk=$work/disk
mkdir -p "$disk"
mount -t tmpfs -o size=24k tmpfs "$disk" || { echo "SKIPPED: cannot mount a tmpfs"; exit 77; }

checked=0
for scale in 1 2 4 8 16; do
    "$render" --vyska 28 --sub 90 --scale "$scale" -o "$work/expected.png" || fail "render outside the small disk"
    for leave_kib in 0 4 8; do
        rm -rf "${disk:?}"/* "$disk"/.[!.]* 2>/dev/null
        printf 'the picture saved yesterday\n' >"$disk/old.png"
        cp "$disk/old.png" "$work/old.png"
        # Fill the disk, then give back leave_kib KiB.
        dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null
        [ "$leave_kib" -eq 0 ] || truncate -s "-${leave_kib}K" "$disk/filler"

        err=$("$render" --vyska 28 --sub 90 --scale "$scale" -o "$disk/old.png" 2>&1 >/dev/null)
        status=$?
        case=" (scale $scale, $leave_kib KiB free)"
        if [ "$status" -eq 0 ]; then
            # It fitted: then it must be the whole picture.
            cmp -s "$disk/old.png" "$work/expected.png" || fail "exit 0 but the file is not the picture$case"
        else
            [ "$status" -eq 1 ] || fail "exit status $status$case"
            [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "not one line$case: $err"
            expected="orvenit-render: cannot write '$disk/old.png': No space left on device"
            [ "$err" = "$expected" ] || fail "message$case: $err"
            cmp -s "$disk/old.png" "$work/old.png" || fail "the existing file changed$case"
            checked=$((checked + 1))
        fi
        left=$(cd "$disk" && ls -A | sort | tr '\n' ' ')
        [ "$left" = "filler old.png " ] || fail "files left$case: $left"
    done
done
[ "$checked" -ge 10 ] || fail "only $checked runs met a full disk"
echo "1 passed, 0 failed ($checked full-disk runs)"
