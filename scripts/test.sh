#!/usr/bin/env bash
# Builds Vorlanta and runs every test:
#   the lint (format, X headers, the direction of includes);
#   unit and scenario tests (headless, virtual clock), in a user's Release
#   build and again under AddressSanitizer and UndefinedBehaviorSanitizer, in a
#   build where every warning is an error;
#   X11 backend and end-to-end tests of the real executable on a private Xvfb,
#   in both builds; the host-saver, Wayland and Debian package tests in the
#   Release build;
#   the benchmarks built (not run) in the checked build;
#   the unit and scenario tests cross-built for Windows and run under Wine,
#   and its vorlanta.scr driven end to end under Wine by the normal build's tests;
#   a short run of each fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests

jobs=$(nproc)
echo "== lint"
scripts/lint.sh
# A user's build, exactly as a packager would make it: warnings stay warnings.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build/release -j"$jobs"
# Our own build: optimised, sanitized, and every warning is an error. The
# benchmarks are built too (not run), so that they keep up with the program.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVORLANTA_SANITIZE=ON \
  -DVORLANTA_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build/asan -j"$jobs"

echo "== unit and scenario tests under the sanitizers"
ctest --test-dir build/asan --output-on-failure -j"$jobs" -L 'unit|scenario'
echo "== X11 and end-to-end tests under the sanitizers, on Xvfb"
scripts/with-xvfb.sh 1024x768 -- ctest --test-dir build/asan --output-on-failure -L 'x11|e2e' -LE windows-e2e
echo "== every test of the normal build, on Xvfb (those of the Windows build's executable come with it, below)"
scripts/with-xvfb.sh 1024x768 -- ctest --test-dir build/release --output-on-failure -LE windows-e2e
echo "== unit and scenario tests of the Windows build and its backend's check, under Wine on Xvfb"
scripts/build-windows.sh --tests
# Wine makes windows only on an X display; the session's end is heard by one.
scripts/with-xvfb.sh 1024x768 -- scripts/with-wine.sh -- ctest --test-dir build/windows --output-on-failure -j"$jobs" \
  -L 'unit|scenario|win32'
echo "== the Windows build's vorlanta.scr end to end, under Wine on Xvfb with openbox"
scripts/with-xvfb.sh 1024x768 -- scripts/with-wine.sh -- ctest --test-dir build/release --output-on-failure \
  -L windows-e2e
echo "== a short run of each fuzzer"
scripts/fuzz.sh 20
