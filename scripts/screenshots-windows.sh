#!/usr/bin/env bash
# Takes the README's screenshots of the Windows build under Wine, on a private
# Xvfb: the saver after it has run for about three seconds, and the settings
# dialog, each shown in a Wine desktop window of its own (where Wine draws the
# dialog's frame as Windows does). Prints the paths of the two PNG files.
#
#   scripts/screenshots-windows.sh [FOLDER]      (docs by default)
#
# Needs the Windows build: scripts/build-windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# Wine takes a Unix path for the program when it is absolute.
program=$PWD/build/windows/vorlanta.scr
# One mode, inside the Wine and X server that the outer call set up.
if [[ ${1:-} == --shoot ]]; then
  name=$2 size=$3 file=$4 window=$5
  shift 5
  wine explorer "/desktop=$name,$size" "$program" "$@" >/dev/null 2>&1 &
  # Wine's first start in a new prefix takes a while.
  for _ in $(seq 300); do
    xwininfo -name "$window" 2>/dev/null | grep -q IsViewable && break
    sleep 0.1
  done
  # Time for the figure to move, or for the dialog to paint its controls.
  sleep 3
  import -window root -crop "$size+0+0" +repage "$file"
  exit 0
fi

[[ -f $program ]] || { echo "$0: build it first: scripts/build-windows.sh" >&2; exit 1; }
folder=$(realpath -m "${1:-docs}")
mkdir -p "$folder"
# Each mode in a Wine of its own, which ends with everything it ran.
scripts/with-xvfb.sh 1024x768 -- scripts/with-wine.sh -- "$0" --shoot saver 640x400 "$folder/windows-saver.png" ScrnFrm /s
scripts/with-xvfb.sh 1024x768 -- scripts/with-wine.sh -- "$0" --shoot settings 320x180 "$folder/windows-dialog.png" "Vorlanta Settings" /c
echo "$folder/windows-saver.png"
echo "$folder/windows-dialog.png"
