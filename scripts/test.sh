#!/usr/bin/env bash
# Builds Vorlanta and runs every test:
#   unit and scenario tests (headless, virtual clock), in a normal build and
#   again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   X11 backend and end-to-end tests of the real executable on a private Xvfb;
#   a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$jobs"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORLANTA_SANITIZE=ON -DVORLANTA_X11=OFF >/dev/null
cmake --build build/asan -j"$jobs"

echo "== unit and scenario tests under the sanitizers"
ctest --test-dir build/asan --output-on-failure -j"$jobs" -L 'unit|scenario'
echo "== every test of the normal build, on Xvfb"
scripts/with-xvfb.sh 1024x768 -- ctest --test-dir build/release --output-on-failure
echo "== a short run of each fuzzer"
scripts/fuzz.sh 20
