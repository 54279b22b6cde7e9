#!/usr/bin/env bash
# Runs a Windows test program under Wine on the X server in $DISPLAY, in a
# fresh Wine prefix that is removed afterwards.
#
#   tests/win32/run-under-wine.sh PROGRAM.exe
#
# What keeps Wine quick and reliable here: a prefix of its own with Wine's
# fonts in its Fonts folder (Debian's Wine finds none otherwise), the Mono and
# Gecko installers declined, one wineserver started first with its output
# sent away (else each start waits seconds and pipes never close), and a
# window manager, without which Wine takes seconds to close a window.
set -euo pipefail
program=$(realpath "${1:?usage: $0 PROGRAM.exe}")
: "${DISPLAY:?needs an X server: run it under scripts/with-xvfb.sh}"

prefix=$(mktemp -d /tmp/vorlanta-wine.XXXXXX)
manager=""
finish() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  if [[ -n $manager ]]; then kill "$manager" 2>/dev/null || true; fi
  rm -rf "$prefix"
}
trap finish EXIT

export WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
mkdir -p "$prefix/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
wineserver -p >/dev/null 2>&1
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  manager=$!
fi
wine wineboot --init >/dev/null 2>&1
wine "$program"
