#!/usr/bin/env bash
# Builds the program and the benchmarks, optimised, in build/bench; quiet
# unless the build fails.
#
#   bench/build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
mkdir -p build/bench
log=build/bench/build.log
if ! { cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLANTA_BENCH=ON &&
       cmake --build build/bench -j2; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
