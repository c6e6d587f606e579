#!/usr/bin/env bash
# Peak memory and time of --check and --from over the worst files a hostile
# probe found, made here from files the renderer writes (GNU time, the
# package `time`; python3 for the crafting):
#
#   bash bench/hostile_files.sh [BUILD_DIR]
#
# an interlaced PNG whose header claims a picture at x16, an exact SVG, an
# SVG followed by 64 MiB of newlines, a GIF frame of 65535 x 65535 in a
# 256 x 256 screen, an SVG head of 256 KiB of metadata tags closed only at
# its end, and a
# picture's PNG beside them. Each line: the file, the option, the exit
# status, peak resident memory and wall time (the best of 5 runs).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
render=$build/tools/orvenit-render
if [[ ! -x $render ]]; then
    echo "hostile_files: no renderer in $build; build it first" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
recipe=orv1.v20.l-7.d40.s90.r12345.f0
"$render" --recipe "$recipe" -o "$work/a.png"
"$render" --recipe "$recipe" -o "$work/a.svg"
"$render" --recipe "$recipe" -o "$work/a.gif"
python3 - "$work" <<'PY'
import struct, sys, zlib
work = sys.argv[1]
png = bytearray(open(f"{work}/a.png", "rb").read())
png[16:24] = struct.pack(">II", 256 * 16, 256 * 16)
png[28] = 1  # interlaced
png[29:33] = struct.pack(">I", zlib.crc32(bytes(png[12:29])))
open(f"{work}/interlaced.png", "wb").write(png)
svg = open(f"{work}/a.svg", "rb").read()
open(f"{work}/newlines.svg", "wb").write(svg + b"\n" * (64 << 20))
open(f"{work}/metadata.svg", "wb").write(b'<svg width="1">' + b'<metadata id="a">' * (256 * 1024 // 17 - 2) + b'</metadata>')
gif = bytearray(open(f"{work}/a.gif", "rb").read())
at = 13 + (3 * (2 << (gif[10] & 7)) if gif[10] & 0x80 else 0)
while gif[at] == 0x21:  # extensions before the first image
    at += 2
    while gif[at]:
        at += 1 + gif[at]
    at += 1
gif[at + 5:at + 9] = struct.pack("<HH", 65535, 65535)
open(f"{work}/frame.gif", "wb").write(gif)
PY
printf '%-16s %-8s %4s %12s %9s\n' file option exit "peak memory" time
for f in a.png interlaced.png a.svg newlines.svg frame.gif metadata.svg; do
    for option in --check --from; do
        best=""
        for _ in 1 2 3 4 5; do
            code=0
            args=("$option" "$work/$f")
            [[ $option == --from ]] && args+=(--print-recipe)
            /usr/bin/time -f '%M %e' -o "$work/time" "$render" "${args[@]}" >/dev/null 2>&1 || code=$?
            read -r kb seconds < <(tail -n 1 "$work/time")
            if [[ -z $best ]] || awk "BEGIN{exit !($seconds < ${best#* })}"; then best="$kb $seconds"; fi
        done
        printf '%-16s %-8s %4s %9.1f MiB %7.2f s\n' "$f" "$option" "$code" "$(awk "BEGIN{print ${best% *}/1024}")" "${best#* }"
    done
done
