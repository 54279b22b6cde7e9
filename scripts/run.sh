#!/usr/bin/env bash
# Builds Vorlanta if needed and runs it with the given arguments:
#   scripts/run.sh        the settings dialog
#   scripts/run.sh /S     the screen saver
# Without a display ($DISPLAY unset or empty) it shows both modes on a private
# Xvfb instead, takes a screenshot of each and prints the paths of the two PNG
# files, kept in $VORLANTA_SCREENSHOTS (out/screenshots by default).
# $VORLANTA_BUILD names the build folder (build/release by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${VORLANTA_BUILD:-build/release}
# A configured folder regenerates itself when the CMake files change, and
# keeps the build type it was made with.
[[ -f $build/CMakeCache.txt ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target vorlanta
if [[ -z ${DISPLAY:-} ]]; then
  exec scripts/with-xvfb.sh -- scripts/screenshots.sh "$build/app/vorlanta" "${VORLANTA_SCREENSHOTS:-out/screenshots}"
fi
exec "$build/app/vorlanta" "$@"
