#!/usr/bin/env bash
# One copy per X server, however a client reaches it: a saver on the local
# socket of a server that also listens on TCP keeps a second copy from
# starting through `localhost:N` and through the machine's own network
# address. Runs in a private network namespace whose loopback device also
# carries an address of its own, so that no traffic leaves the test.
#
#   OneServerManyAddressesTest.sh EXECUTABLE
set -euo pipefail
executable=$1
own_address=192.0.2.71

if [ "$(id -u)" != 0 ]; then
  echo "skipped: a private network namespace needs root"
  exit 0
fi
if [ -z "${IN_PRIVATE_NETWORK:-}" ]; then
  exec env IN_PRIVATE_NETWORK=1 unshare --net "$0" "$@"
fi
ip link set lo up
ip addr add "$own_address/32" dev lo

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/windows" "$work/runtime"
export WINDIR="$work/windows" XDG_RUNTIME_DIR="$work/runtime"
unset XSCREENSAVER_WINDOW WAYLAND_DISPLAY

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The server picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -listen tcp -ac -screen 0 640x480x24 3>"$work/number" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/number" ] && break; sleep 0.1; done
number=$(tr -d '\n' <"$work/number")
[ -n "$number" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

DISPLAY=":$number" "$executable" /S 2>"$work/first.txt" &
first=$!
pids+=("$first")
# The saver holds its lock once it is up: an abstract socket in this namespace.
for _ in $(seq 100); do grep -q '@VORLANTA/' /proc/net/unix && break; sleep 0.1; done
grep -q '@VORLANTA/' /proc/net/unix || fail "the first saver took no lock: $(cat "$work/first.txt")"

for name in "localhost:$number" "$own_address:$number" "$own_address:$number.0"; do
  status=0
  DISPLAY=$name timeout 10 "$executable" /S 2>"$work/second.txt" || status=$?
  [ "$status" = 0 ] || fail "a second copy on $name ended with $status: $(cat "$work/second.txt")"
  [ ! -s "$work/second.txt" ] || fail "a second copy on $name said: $(cat "$work/second.txt")"
  kill -0 "$first" 2>/dev/null || fail "the first copy ended: $(cat "$work/first.txt")"
done
echo "passed: :$number, localhost:$number and $own_address:$number are one server"
