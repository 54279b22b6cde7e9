#!/usr/bin/env bash
# Builds Vorlanta if needed and runs it with the given arguments:
#   scripts/run.sh        the settings dialog
#   scripts/run.sh /S     the screen saver
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target vorlanta
exec build/release/app/vorlanta "$@"
