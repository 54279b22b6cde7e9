#!/usr/bin/env bash
# The saver at speed 10 natively on a headless sway (one 1920x1080 output at
# 60 Hz) against the same saver on $DISPLAY (X11) in the same run: ticks a
# second, CPU per tick of the program (and of the X server or the compositor),
# and the frames committed a second against the frames the compositor asked
# for (both counted from the compositor's side in a run of their own). Prints
# a table.
#
#   bench/wayland_figures.sh BUILD-DIR SECONDS
#
# The two take turns for three rounds; the comparison is the median of the
# rounds' ratios. On Wayland the program draws the pixels itself, so its CPU
# per tick is held against the X11 program's and the X server's together.
# As root, sway and the program under it run as nobody (sway refuses root).
set -euo pipefail
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
build=$(cd "$1" && pwd)
seconds=$2
rounds=3
refresh=60
xserver=$(xserver_pid)
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlanta-bench-XXXXXX")
chmod 755 "$work"
mkdir -m 777 "$work/tmp"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
sway_pid=
cleanup() {
  if [[ -n $sway_pid ]]; then stop_program "$sway_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

printf 'xwayland disable\noutput * mode 1920x1080@%sHz bg #000000 solid_color\n' "$refresh" >"$work/sway.conf"
chmod 644 "$work/sway.conf"
# start_sway NAME [ENV...]: a headless sway with its own runtime folder $work/NAME, logging to
# $work/NAME.log; sets sway_pid and wayland_env, the environment of a client of it.
start_sway() {
  local name=$1
  shift
  mkdir -m 700 "$work/$name"
  if [[ $(id -u) -eq 0 ]]; then chown nobody:nogroup "$work/$name"; fi
  wayland_env=(env -u DISPLAY XDG_RUNTIME_DIR="$work/$name" HOME="$work/tmp" TMPDIR="$work/tmp")
  "${as_user[@]}" "${wayland_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    WLR_HEADLESS_OUTPUTS=1 "$@" sway -c "$work/sway.conf" >"$work/$name.log" 2>&1 &
  sway_pid=$!
  for _ in $(seq 100); do
    [[ -S $work/$name/wayland-1 ]] && break
    sleep 0.1
  done
  [[ -S $work/$name/wayland-1 ]] || { cat "$work/$name.log" >&2; echo "sway did not start" >&2; exit 1; }
  # An absolute path: saver_ticks points XDG_RUNTIME_DIR at its own settings folder.
  wayland_env+=(WAYLAND_DISPLAY="$work/$name/wayland-1" VORLANTA_BACKEND=wayland)
}
start_sway run

# run_saver OUT SERVER-PID [ENV...]: one measured run of saver_ticks at speed 10.
run_saver() {
  local out=$1 server=$2
  shift 2
  "$@" "$build/bench/saver_ticks" 10 "$seconds" "$server" >"$out"
}

value() { awk -v name="$1" '$1 == name { print $2 }' "$2"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
row() {
  printf '%-26s %10s %14s us %14s us\n' "$1" "$(value ticks_per_second "$2")" "$(value cpu_us_per_tick "$2")" \
    "$(value server_cpu_us_per_tick "$2")"
}

echo "X11 on $DISPLAY ($(xdpyinfo | awk '/dimensions:/ { print $2 }')), headless sway at 1920x1080@${refresh}Hz, $seconds s a run"
printf '%-26s %10s %17s %17s\n' "" "ticks/s" "CPU/tick program" "CPU/tick server"
tick_ratios=() cpu_ratios=()
for round in $(seq "$rounds"); do
  run_saver "$work/x11-$round" "$xserver" env TMPDIR="$work/tmp"
  run_saver "$work/wl-$round" "$sway_pid" "${as_user[@]}" "${wayland_env[@]}"
  row "X11 (round $round)" "$work/x11-$round"
  row "Wayland (round $round)" "$work/wl-$round"
  tick_ratios+=("$(awk -v a="$(value ticks_per_second "$work/wl-$round")" -v b="$(value ticks_per_second "$work/x11-$round")" 'BEGIN { printf "%.3f", a / b }')")
  cpu_ratios+=("$(awk -v a="$(value cpu_us_per_tick "$work/wl-$round")" -v b="$(value cpu_us_per_tick "$work/x11-$round")" -v s="$(value server_cpu_us_per_tick "$work/x11-$round")" 'BEGIN { printf "%.2f", a / (b + s) }')")
done

# The frames committed, counted from the compositor's side in a run of their
# own: a sway that logs every request it is sent (WAYLAND_DEBUG=server) spends
# more time than the rounds above should measure. The program's surface
# commits a second, from the first to the last, are its frames; the frame
# callbacks sway answered a second, the frames it asked for. A headless sway's
# refresh is a timer that runs a little faster than the mode's 60 Hz.
stop_program "$sway_pid"
start_sway count WAYLAND_DEBUG=server
run_saver "$work/frames" "$sway_pid" "${as_user[@]}" "${wayland_env[@]}"
# frame_rates: the program's commits a second and the frame callbacks sway
# answered a second (not a round trip's), each from the first to the last.
frame_rates() {
  awk '
    function rate(t, n) { return n > 1 ? (n - 1) / ((t[n] - t[1]) / 1000) : 0 }
    # "[  18955.496]  -> wl_callback@19.done(123)": the time may be padded.
    { time = $0; sub(/^\[ */, "", time); sub(/\].*/, "", time) }
    /wl_surface@[0-9]+\.commit\(\)/ { commits[++c] = time }
    /\.frame\(new id wl_callback@/ { id = $0; sub(/.*wl_callback@/, "", id); sub(/\).*/, "", id); frame[id] = 1 }
    /\] +-> wl_callback@[0-9]+\.done\(/ {
      id = $0; sub(/.*-> wl_callback@/, "", id); sub(/\..*/, "", id)
      if (id in frame) { delete frame[id]; asked[++a] = time }
    }
    END { printf "%.1f %.1f\n", rate(commits, c), rate(asked, a) }' "$work/count.log"
}
read -r frames asked < <(frame_rates)
awk -v r="$(median "${tick_ratios[@]}")" -v c="$(median "${cpu_ratios[@]}")" -v f="$frames" -v a="$asked" \
  -v rs="${tick_ratios[*]}" -v cs="${cpu_ratios[*]}" '
  BEGIN {
    printf "Wayland / X11, median: ticks %.3f (goal >= 0.99 %s), CPU per tick / X11 program + X server %.2f\n",
           r, (r >= 0.99 ? "met" : "MISSED"), c
    printf "frames committed: %.1f/s, asked for by sway: %.1f/s (goal: no more %s)\n", f, a, (f <= a + 0.5 ? "met" : "MISSED")
    printf "  per round: ticks %s; CPU %s\n", rs, cs
  }'

