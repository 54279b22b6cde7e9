#!/usr/bin/env bash
# Shows both modes of Vorlanta on the current display and takes a screenshot
# of each: the saver after it has run for about three seconds, then the
# settings dialog. Prints the paths of the two PNG files.
#
#   scripts/screenshots.sh EXECUTABLE FOLDER
#
# scripts/run.sh calls it on a private Xvfb when there is no display.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 EXECUTABLE FOLDER" >&2
  exit 2
fi
program=$1
folder=$(realpath -m "$2")
mkdir -p "$folder"

running=""
# Asks the program to end, and makes sure it does.
stop_program() {
  [[ -n $running ]] || return 0
  kill -TERM "$running" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$running" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$running" 2>/dev/null || true
  wait "$running" 2>/dev/null || true
  running=""
}
trap stop_program EXIT

# Takes the screenshot only while the program is still there to be seen.
shoot() {
  if ! kill -0 "$running" 2>/dev/null; then
    echo "$0: vorlanta $1 ended before its screenshot" >&2
    exit 1
  fi
  import -window root "$folder/$1.png"
}

"$program" /S &
running=$!
sleep 3
shoot saver
stop_program

"$program" &
running=$!
# The dialog's window exists, unmapped, before it is shown.
for _ in $(seq 100); do
  xwininfo -name "Vorlanta Settings" 2>/dev/null | grep -q IsViewable && break
  sleep 0.1
done
# Time to paint its controls after it is mapped.
sleep 0.5
shoot dialog
stop_program

echo "$folder/saver.png"
echo "$folder/dialog.png"
