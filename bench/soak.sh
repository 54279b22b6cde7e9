#!/usr/bin/env bash
# The saver at full speed on a private Xvfb (1920x1080) for a while, watching
# its memory and the X server's, and what it writes to standard error.
#
#   bench/soak.sh [minutes]      (10 by default)
#
# Exits non-zero when the memory of either grew past the tolerance or the
# program wrote anything to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
bench/build.sh
exec scripts/with-xvfb.sh 1920x1080 -- bench/soak_watch.sh build/bench "$minutes"
