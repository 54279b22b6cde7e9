#!/usr/bin/env bash
# The measurements of bench/run.sh that need an X server, on $DISPLAY: the
# saver against the bare Xlib loop in the same run, and the loop's wait alone
# (the wake-ups every loop ticking each millisecond pays), the saver at the
# slowest speed, the idle settings dialog, start-up and peak memory. Prints a table.
#
# Frames sent are counted as the writes each process makes (/proc's syscw):
# each write to the X connection is one burst of requests. The bare loop
# sends each tick at once; the saver sends at most one frame a refresh.
#
#   bench/x11_figures.sh BUILD-DIR SECONDS
#
# On a shared or virtual machine the CPU time per tick of one run of either
# varies by a fifth from run to run, so they take turns for three rounds and
# the comparison is the median of the rounds' ratios. The CPU time is what the
# scheduler counts (user and system together), which other load on the machine
# disturbs less than the time taken.
set -euo pipefail
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
build=$1
seconds=$2
rounds=3
server=$(xserver_pid)
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlanta-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
# saver_ticks makes its settings folder here, so none is left behind when it must be killed.
export TMPDIR=$work
endings=()

# saver_ticks SPEED OUT: the "name value" lines of one run go to OUT. It ends
# itself after measuring; stop_program steps in only where SIGTERM does not end it.
saver_ticks() {
  : >"$2"
  "$build/bench/saver_ticks" "$1" "$seconds" "$server" >"$2" &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null && ! grep -q '^first_frame_ms' "$2"; do sleep 0.1; done
  stop_program "$pid"
  endings+=("saver_ticks at speed $1: $ended")
}

# xlib_ticks bare|idle OUT: the bare loop, or its wait alone drawing nothing,
# its figures written as saver_ticks writes them.
xlib_ticks() {
  local before after line
  before=$(cpu_micros "$server")
  line=$("$build/bench/x11_ticks" "--$1" "$seconds")
  after=$(cpu_micros "$server")
  # "bare Xlib: 990.1 ticks/s, 40.2 us CPU/tick (9901 ticks in 10.00 s), 990.0 writes/s"
  awk -v a="$before" -v b="$after" '{
    gsub(/[(]/, "")
    printf "ticks_per_second %s\ncpu_us_per_tick %s\nticks %s\nframes_per_second %s\n", $3, $5, $8, $13
    printf "server_cpu_us_per_tick %.1f\n", (b - a) / $8
  }' <<<"$line" >"$2"
}

value() { awk -v name="$1" '$1 == name { print $2 }' "$2"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# CPU time a second of the program and the X server together, in ms.
cpu_per_second() {
  awk -v t="$(value ticks_per_second "$1")" -v p="$(value cpu_us_per_tick "$1")" \
    -v s="$(value server_cpu_us_per_tick "$1")" 'BEGIN { printf "%.1f", (p + s) * t / 1000 }'
}
row() {
  printf '%-30s %10s %10s %15s us %15s us %12s ms\n' "$1" "$(value ticks_per_second "$2")" \
    "$(value frames_per_second "$2")" "$(value cpu_us_per_tick "$2")" "$(value server_cpu_us_per_tick "$2")" \
    "$(cpu_per_second "$2")"
}

# start_program ARGS...: starts the built executable with a settings folder of its own; sets $program.
start_program() {
  local settings
  settings=$(private_settings 10)
  WINDIR=$settings XDG_RUNTIME_DIR=$settings "$build/app/vorlanta" "$@" &
  program=$!
}

echo "on $DISPLAY ($(xdpyinfo | awk '/dimensions:/ { print $2 }')), $seconds s a run"
printf '%-30s %10s %10s %18s %18s %15s\n' "" "ticks/s" "frames/s" "CPU/tick program" "CPU/tick X server" \
  "CPU/s together"
# ratio A B: the CPU a second of run A over that of run B.
ratio() {
  awk -v a="$(cpu_per_second "$1")" -v b="$(cpu_per_second "$2")" 'BEGIN { printf "%.2f", a / b }'
}
saver_ticks=() saver_frames=() cpu_ratios=() idle_ratios=() first_frames=()
for round in $(seq "$rounds"); do
  saver_ticks 10 "$work/saver-$round"
  xlib_ticks bare "$work/bare-$round"
  xlib_ticks idle "$work/idle-$round"
  row "saver, speed 10 (round $round)" "$work/saver-$round"
  row "bare Xlib loop (round $round)" "$work/bare-$round"
  row "its wait alone (round $round)" "$work/idle-$round"
  saver_ticks+=("$(value ticks_per_second "$work/saver-$round")")
  saver_frames+=("$(value frames_per_second "$work/saver-$round")")
  cpu_ratios+=("$(ratio "$work/saver-$round" "$work/bare-$round")")
  idle_ratios+=("$(ratio "$work/idle-$round" "$work/bare-$round")")
  first_frames+=("$(value first_frame_ms "$work/saver-$round")")
done
# Xvfb's Present clock runs at 60 Hz; RandR tells no rate there.
awk -v t="$(median "${saver_ticks[@]}")" -v f="$(median "${saver_frames[@]}")" -v c="$(median "${cpu_ratios[@]}")" \
  -v cs="${cpu_ratios[*]}" -v i="$(median "${idle_ratios[@]}")" -v is="${idle_ratios[*]}" '
  BEGIN {
    printf "saver, median: %.1f ticks/s (goal >= 990 %s), %.1f frames/s (goal <= 60 %s)\n", t,
           (t >= 990 ? "met" : "MISSED"), f, (f <= 60.5 ? "met" : "MISSED")
    printf "saver / bare, CPU/s of program and X server together, median: %.2f (goal <= 0.25 %s; rounds: %s)\n", c,
           (c <= 0.25 ? "met" : "MISSED"), cs
    printf "its wait alone / bare, the same, median: %.2f (the least a loop ticking every millisecond costs; rounds: %s)\n", i, is
  }'

# Every system call of a run at speed 10, start-up included, counted by strace
# (which slows each call, so only the counts are read): the ticks of a frame
# should make none, and the frame a handful (its wait, its write, the read of
# the server's word that it was shown).
timeout $((seconds + 30)) strace -f -c -o "$work/calls" "$build/bench/saver_ticks" 10 "$seconds" >"$work/traced"
awk -v ticks="$(value ticks "$work/traced")" '
  $NF == "total" { total = $4 }
  $NF == "ppoll" { waits = $4 }
  END { printf "%-30s %.2f system calls a tick, %.2f of them ppoll (under strace, start-up included)\n",
               "saver, speed 10", total / ticks, waits / ticks }' "$work/calls"

saver_ticks 1 "$work/slow"
printf '%-30s %s %% CPU (%s ticks)\n' "saver, speed 1" "$(value cpu_percent "$work/slow")" "$(value ticks "$work/slow")"

# The dialog is given a second to come up; what it does after that is idling.
start_program
sleep 1
switches=$(context_switches "$program")
sleep "$seconds"
switches=$(($(context_switches "$program") - switches))
stop_program "$program"
endings+=("idle settings dialog: $ended")
printf '%-30s %s wake-ups/s (goal 0)\n' "idle settings dialog" "$(awk -v n="$switches" -v s="$seconds" 'BEGIN { printf "%.1f", n / s }')"

printf '%-30s %s ms (median; rounds: %s)\n' "start to first frame" "$(median "${first_frames[@]}")" "${first_frames[*]}"

start_program /S
sleep "$seconds"
peak_kb=$(status_field "$program" VmHWM)
stop_program "$program"
endings+=("vorlanta /S: $ended")
printf '%-30s %s kB VmHWM\n' "peak memory, vorlanta /S" "$peak_kb"

echo "how each program ended:"
printf '  %s\n' "${endings[@]}"
