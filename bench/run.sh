#!/usr/bin/env bash
# Vorlanta's benchmarks: builds them, measures the saver on a private Xvfb
# (1920x1080) against a bare Xlib loop, the idle dialog, start-up and memory,
# the saver on a headless sway against the X11 path (when sway is installed),
# a paste of up to a million characters into the speed box, then the cost of
# the program's own code per tick and per message.
#
#   bench/run.sh [seconds]      (10 by default: the length of each X11 run)
#
# The figures depend on the machine and on what else runs on it: the script
# prints the processor, the cores and the load average with them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
bench/build.sh

machine() {
  echo "$1: $(nproc) cores, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo), load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
machine "start"
scripts/with-xvfb.sh 1920x1080 -- bench/x11_figures.sh build/bench "$seconds"
if command -v sway >/dev/null; then
  echo
  scripts/with-xvfb.sh 1920x1080 -- bench/wayland_figures.sh build/bench "$seconds"
fi
echo
scripts/with-xvfb.sh 1920x1080 -- build/bench/bench/paste_bench
echo
build/bench/bench/figure_bench --benchmark_counters_tabular=true
machine "end"
