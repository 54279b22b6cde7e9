#!/usr/bin/env bash
# The watch of bench/soak.sh, on $DISPLAY: runs the built saver at speed 10,
# samples the resident memory of the program and of the X server every 30 s,
# and judges the last sample against the one at one minute, when start-up is
# long done.
#
#   bench/soak_watch.sh BUILD-DIR MINUTES
set -euo pipefail
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
build=$1
minutes=$2
interval=30
tolerance_kb=64

server=$(xserver_pid)
settings=$(private_settings 10)
trap 'rm -rf "$settings"' EXIT
WINDIR=$settings XDG_RUNTIME_DIR=$settings "$build/app/vorlanta" /S 2>"$settings/stderr" &
program=$!
start=$SECONDS

echo "soak: saver at speed 10 on $DISPLAY (1920x1080) for $minutes min"
printf '%8s  %14s  %14s\n' "time s" "program kB" "X server kB"
times=() program_kb=() server_kb=()
for ((at = interval; at <= minutes * 60; at += interval)); do
  sleep $((start + at - SECONDS))
  if ! kill -0 "$program" 2>/dev/null; then
    echo "the program ended by itself after $((SECONDS - start)) s"
    break
  fi
  times+=("$at") program_kb+=("$(status_field "$program" VmRSS)") server_kb+=("$(status_field "$server" VmRSS)")
  printf '%8s  %14s  %14s\n' "${times[-1]}" "${program_kb[-1]}" "${server_kb[-1]}"
done
if kill -0 "$program" 2>/dev/null; then
  echo "program peak (VmHWM): $(status_field "$program" VmHWM) kB"
fi
stop_program "$program"
echo "the program $ended"

# judge WHO KB-AT-ONE-MINUTE KB-AT-THE-END: fails when the memory grew past the tolerance.
judge() {
  local growth=$(($3 - $2))
  if ((growth > tolerance_kb)); then
    echo "$1 memory from 60 s to the end: +$growth kB: GREW (tolerance $tolerance_kb kB)"
    return 1
  fi
  echo "$1 memory from 60 s to the end: $growth kB: kept (tolerance $tolerance_kb kB)"
}

status=0
# The sample at one minute is the second; a run too short for a later one, or
# one that ended early, has nothing to judge.
if (( ${#times[@]} < 3 || times[-1] < minutes * 60 )); then
  echo "not enough samples to judge the memory"
  status=1
else
  judge program "${program_kb[1]}" "${program_kb[-1]}" || status=1
  judge "X server" "${server_kb[1]}" "${server_kb[-1]}" || status=1
fi
if [[ -s $settings/stderr ]]; then
  echo "standard error of the program (should be empty):"
  cat "$settings/stderr"
  status=1
else
  echo "standard error of the program: empty"
fi
exit "$status"
