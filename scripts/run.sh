#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Orvenit and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DORVENIT_TESTS=OFF -DORVENIT_BENCH=OFF
cmake --build build-run -j "$(nproc)"
exec build-run/app/orvenit
