#!/usr/bin/env bash
# Runs a command with Wine set up for running Windows programs quickly and
# reliably, then stops Wine:
#
#   scripts/with-wine.sh -- command args...
#
# A fresh prefix in a temporary folder, so that nothing of an earlier run is
# kept; Debian's Wine fonts copied into it, since Wine finds no fonts
# otherwise; the Mono and Gecko installers declined; and one wineserver
# started first and kept for the whole command, so that each program does not
# start and stop its own (seconds each, and pipes that never close). The
# command's exit code is returned.
#
# The command runs without address randomization, and so does every Wine
# program it starts. Debian's 64-bit Wine has no preloader to reserve its
# fixed addresses before anything else is mapped, and its loader is built at
# a fixed address below them: the kernel places the loader's heap at random
# within a gigabyte above it, and one start in a few thousand the heap
# covers the address of Windows' shared user data, so that the program ends
# at once, silently under WINEDEBUG=-all ("failed to map the shared user
# data: c0000018" with err+all).
set -euo pipefail

if [[ $# -lt 2 || $1 != -- ]]; then
  echo "usage: $0 -- command args..." >&2
  exit 2
fi
shift

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vorlanta-wine-XXXXXX")
export WINEPREFIX WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
stop_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap stop_wine EXIT

fixed=(setarch "$(uname -m)" --addr-no-randomize)
wineserver -p >/dev/null 2>&1
"${fixed[@]}" wineboot --init >/dev/null 2>&1
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true

"${fixed[@]}" "$@"
