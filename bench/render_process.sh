#!/usr/bin/env bash
# The renderer as a whole process against a C++ "hello world" built by the same
# compiler with the same flags: start-up, one picture, output, exit.
#
#   bash bench/render_process.sh [BUILD_DIR] [ROUNDS]
#
# BUILD_DIR is a Release build (default build-perf:
#   cmake -S . -B build-perf -DCMAKE_BUILD_TYPE=Release && cmake --build build-perf).
# Each round runs every command once, one after the other, so that whatever
# else the machine does falls on all of them alike; the medians of ROUNDS
# rounds (default 200) are compared.
#
# "-o FILE" writes the file beside its target, syncs it, renames it over the
# target and syncs the directory, so that a failure never leaves a torn
# picture; hello-sync is a hello world that writes a file of the picture's
# size the same way, the least any such writer pays, to show how much of "-o"
# that is (the goal: at most twice it). HEAVIEST=1 draws the heaviest picture
# (H = 28, L = 20, D = 100, S = 180) instead of the first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
rounds=${2:-200}
render=$build/tools/orvenit-render
flags_file=$build/tools/CMakeFiles/orvenit-render.dir/flags.make
if [[ ! -x $render || ! -f $flags_file ]]; then
    echo "render_process: no renderer in $build; build it first:" >&2
    echo "  cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release && cmake --build $build" >&2
    exit 1
fi
if ! grep -q -- '-O3' "$flags_file"; then
    echo "render_process: $build is not a Release build" >&2
    exit 1
fi

# The renderer's own compiler and flags, as CMake wrote them.
cxx=$(sed -n 's/^# compile CXX with //p' "$flags_file")
read -r -a cxx_flags <<<"$(sed -n 's/^CXX_FLAGS = //p' "$flags_file")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/hello.cpp" <<'EOF'
#include <iostream>
int main() { std::cout << "hello world\n"; }
EOF
cat >"$work/hello_sync.cpp" <<'EOF'
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
int main(int, char** argv) {
    const std::string target = argv[1], temporary = target + ".tmp";
    const std::string dir = target.substr(0, target.find_last_of('/') + 1);
    std::string text;
    for (const long size = std::atol(argv[2]); long(text.size()) < size;) text += "hello world\n";
    text.resize(std::size_t(std::atol(argv[2])));
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, text.data(), text.size()) != ssize_t(text.size()) || fsync(fd) != 0 || close(fd) != 0)
        return 1;
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return 1;
    const int d = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0 || fsync(d) != 0) return 1;
    return close(d);
}
EOF
"$cxx" "${cxx_flags[@]}" "$work/hello.cpp" -o "$work/hello"
"$cxx" "${cxx_flags[@]}" "$work/hello_sync.cpp" -o "$work/hello-sync"

png=${TMPDIR:-/tmp}/orvenit-render-process.png
picture=()
[[ ${HEAVIEST:-} != 1 ]] || picture=(--vyska 28 --linearita 20 --dlzka 100 --sub 180)
"$render" "${picture[@]}" -o "$png"
png_size=$(stat -c %s "$png")
names=(hello lines png hello-sync)
run() {
    case $1 in
        hello) "$work/hello" >/dev/null ;;
        lines) "$render" "${picture[@]}" --lines >/dev/null ;;
        png) "$render" "${picture[@]}" -o "$png" ;;
        hello-sync) "$work/hello-sync" "$work/hello.txt" "$png_size" ;;
    esac
}

# Microseconds from bash's own clock: no process is started to read it.
declare -A times
for name in "${names[@]}"; do run "$name"; done  # warm the page cache
for ((r = 0; r < rounds; r++)); do
    for name in "${names[@]}"; do
        t0=${EPOCHREALTIME/./}
        run "$name"
        t1=${EPOCHREALTIME/./}
        times[$name]+="$((t1 - t0)) "
    done
done
rm -f "$png"

median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
declare -A med
for name in "${names[@]}"; do med[$name]=$(median "${times[$name]}"); done

echo "median wall time of $rounds interleaved runs each ($cxx ${cxx_flags[*]}):"
printf '  %-52s %8.2f ms\n' "hello world" "$(awk -v u="${med[hello]}" 'BEGIN {print u / 1000}')"
printf '  %-52s %8.2f ms\n' "hello world, a $png_size-byte file written and synced" "$(awk -v u="${med[hello-sync]}" 'BEGIN {print u / 1000}')"
printf '  %-52s %8.2f ms\n' "orvenit-render${picture[*]:+ ${picture[*]}} --lines >/dev/null" "$(awk -v u="${med[lines]}" 'BEGIN {print u / 1000}')"
printf '  %-52s %8.2f ms\n' "orvenit-render${picture[*]:+ ${picture[*]}} -o FILE.png ($png_size bytes)" "$(awk -v u="${med[png]}" 'BEGIN {print u / 1000}')"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "ratios:"
echo "  --lines / hello world:                 $(ratio "${med[lines]}" "${med[hello]}")"
echo "  -o PNG / hello world:                  $(ratio "${med[png]}" "${med[hello]}")"
echo "  -o PNG / hello world written and synced: $(ratio "${med[png]}" "${med[hello-sync]}")"
