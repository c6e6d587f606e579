#!/usr/bin/env bash
# Runs the same sessions through the Linux renderer and another build of it (for
# another processor or system, started through an emulator or Wine) and fails
# unless both print the same lines and messages, exit with the same status and
# write the same files, byte for byte.
#   compare_renderers.sh NAME LINUX-RENDERER OTHER-COMMAND...
# NAME is the other side's name in messages ("windows", "aarch64");
# OTHER-COMMAND runs the other renderer (paths absolute: each side runs in a
# folder of its own, writing the same relative file names).
set -euo pipefail
name=$1 native=$(realpath "$2")
shift 2
other=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/linux" "$work/other"

# run SIDE ARGS...: stdout, stderr and the exit status of one renderer.
run() {
    local side=$1 status=0
    shift
    if [ "$side" = linux ]; then
        (cd "$work/linux" && "$native" "$@" >stdout 2>stderr) || status=$?
    else
        (cd "$work/other" && "${other[@]}" "$@" >stdout 2>stderr) || status=$?
    fi
    echo "$status" >"$work/$side/status"
}

compared=0
# same ARGS...: both renderers, the same lines, messages, exit status and files.
same() {
    rm -f "$work"/linux/* "$work"/other/*
    run linux "$@"
    run other "$@"
    local f
    for f in status stdout stderr; do
        cmp -s "$work/linux/$f" "$work/other/$f" || {
            echo "FAIL: $f differs between Linux and $name for: $*" >&2
            diff "$work/linux/$f" "$work/other/$f" | head >&2
            exit 1
        }
    done
    for f in "$work"/linux/*; do
        f=${f##*/}
        cmp -s "$work/linux/$f" "$work/other/$f" || { echo "FAIL: $f differs between Linux and $name for: $*" >&2; exit 1; }
    done
    [ "$(ls "$work/linux" | wc -l)" = "$(ls "$work/other" | wc -l)" ] ||
        { echo "FAIL: Linux and $name wrote different files for: $*" >&2; exit 1; }
    compared=$((compared + 1))
}

# Slider ends, moves past them, repeated variations, the largest skip and
# recipes: each once as lines and PNG, once as SVG.
sessions=(
    ""
    "--vyska 28 --linearita 20 --dlzka 100 --sub 180"
    "--vyska 1 --linearita -20 --dlzka -50 --sub -140"
    "--move vyska=11 --move vyska=12 --move linearita=20 --move linearita=19 --move linearita=-20 --move dlzka=3 --move sub=-1"
    "--again --again --move sub=45 --again"
    "--skip 18446744073709551615 --move dlzka=77 --again --again"
    "--recipe orv1.v20.l-7.d40.s90.r12345.f0"
    "--recipe orv1.v28.l13.d-33.s-121.r987654321.f0 --move sub=179 --again"
)
for s in "${sessions[@]}"; do
    # shellcheck disable=SC2086
    same $s --lines --print-recipe -o picture.png
    # shellcheck disable=SC2086
    same $s -o picture.svg
done
same --sweep sub=-140..180/40 --delay 50 --scale 2 -o sweep.gif
same --vyska 5 --dlzka 60 --scale 2 -o -
# A name beyond the ANSI code page reaches the file system whole.
same --vyska 3 --print-recipe -o "obrázok ľ☘.png"
same --vyska 7 --sweep linearita=-20..20/5 --columns 3 -o sheet.png
# How a picture grows: every value a rule used, printed the same to the last digit.
same --recipe orv1.v28.l13.d-33.s-121.r987654321.f0 --explain --lines
same --vyska 4 --sub 90 --growth --delay 50 -o grow.gif
same --recipe orv1.v20.l-7.d40.s90.r12345.f0 --growth segments --columns 9 -o grow.png
# Refusals: the same one-line message and exit status, nothing written.
same --vyska 29 -o refused.png
same --move height=3 --lines
same --recipe orv1.v20.l-7.d40.s90.r12345 --lines
same --scale 0 -o refused.png
# SVG is drawn at one size only; a scale is refused.
same --scale 3 -o refused.svg
same --frobnicate
same --help
same -h
# A folder that is not there, in the same words.
same --vyska 3 -o missing/refused.png
# A file's recipe read and checked: files the Linux renderer wrote, one
# stripped of its recipe, one tampered with; and --size.
mkdir "$work/input"
(cd "$work/input" &&
    "$native" --recipe orv1.v20.l-7.d40.s90.r12345.f0 --scale 3 -o a.png &&
    "$native" --vyska 7 --sweep linearita=-20..20/10 --scale 2 -o sheet.png &&
    "$native" --sweep sub=-140..180/80 -o film.gif &&
    "$native" --again -o a.svg &&
    head -c 33 a.png >stripped.png && tail -c +"$(( $(grep -abo IDAT a.png | head -1 | cut -d: -f1) - 3 ))" a.png >>stripped.png &&
    sed 's/<line x1="2/<line x1="3/' a.svg >tampered.svg)
for f in a.png sheet.png film.gif a.svg stripped.png tampered.svg "obrázok ľ☘.png" missing.png; do
    same --check "../input/$f"
done
same --from ../input/film.gif --move vyska=3 --print-recipe -o from.png
same --from ../input/sheet.png --sweep linearita=-20..20/10 --scale 2 -o sheet.png
same --from ../input/stripped.png --lines
same --recipe orv1.v20.l-7.d40.s90.r12345.f0 --size 180mm -o plot.svg
echo "$name: the renderer agrees with Linux on $compared sessions"
