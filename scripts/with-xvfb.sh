#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server, and stops the server afterwards.
#
#   scripts/with-xvfb.sh [WIDTHxHEIGHT[xDEPTH]] -- command args...   (1024x768x24 by default)
#
# The server keeps running between clients (-noreset), so each program start in
# a test does not wait for it to reset. The command's exit code is returned.
set -euo pipefail

size=1024x768
if [[ $# -gt 0 && $1 != -- ]]; then
  size=$1
  shift
fi
if [[ $# -lt 2 || $1 != -- ]]; then
  echo "usage: $0 [WIDTHxHEIGHT[xDEPTH]] -- command args..." >&2
  exit 2
fi
shift
[[ $size == *x*x* ]] || size+=x24

server=""
stop_server() {
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
}
trap stop_server EXIT

# Waits until the server on display :$1 accepts clients; fails if it exited
# (another server took the number first) or did not come up in ten seconds.
wait_for_server() {
  for _ in $(seq 100); do
    kill -0 "$server" 2>/dev/null || return 1
    xdpyinfo -display ":$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

for number in $(seq 90 189); do
  [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
  Xvfb ":$number" -screen 0 "$size" -noreset -nolisten tcp >/dev/null 2>&1 &
  server=$!
  if wait_for_server "$number"; then
    export DISPLAY=":$number"
    status=0
    "$@" || status=$?
    exit "$status"
  fi
  stop_server
  server=""
done
echo "$0: could not start Xvfb" >&2
exit 1
