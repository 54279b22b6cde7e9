#!/usr/bin/env bash
# The run command without a display shows both modes on a private X server
# and leaves a screenshot of each: the saver's mostly black with a coloured
# figure, the dialog's with the dialog's grey face in the middle of the screen.
#
#   RunWithoutDisplayTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/windows" "$work/runtime"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# One line per colour of the image, or of its `geometry` part: "count r g b".
colours() {
  convert "$1" ${2:+-crop "$2" +repage} -format %c histogram:info:- |
    sed -E 's/^ *([0-9]+): *\( *([0-9]+), *([0-9]+), *([0-9]+).*/\1 \2 \3 \4/'
}

env -u DISPLAY VORLANTA_BUILD="$build_dir" VORLANTA_SCREENSHOTS="$work/shots" \
  WINDIR="$work/windows" XDG_RUNTIME_DIR="$work/runtime" "$source_dir/scripts/run.sh" >"$work/out.txt" ||
  fail "scripts/run.sh ended with $?: $(cat "$work/out.txt")"
mapfile -t shots < <(tail -n 2 "$work/out.txt")
saver=${shots[0]:-}
dialog=${shots[1]:-}
[[ $saver == */saver.png && $dialog == */dialog.png ]] || fail "no screenshot paths printed: $(cat "$work/out.txt")"
for shot in "$saver" "$dialog"; do
  [[ -s $shot ]] || fail "$shot is missing or empty"
done

read -r total black coloured < <(colours "$saver" |
  awk '{ n += $1; if ($2 + $3 + $4 == 0) k += $1; if ($2 != $3 || $3 != $4) c += $1 } END { print n, k + 0, c + 0 }')
(( black * 10 > total * 9 )) || fail "the saver's screenshot is not mostly black ($black of $total pixels)"
(( coloured > 0 )) || fail "the saver's screenshot shows no coloured figure"

read -r width height < <(identify -format '%w %h\n' "$dialog")
middle="216x95+$(( (width - 216) / 2 ))+$(( (height - 95) / 2 ))"
face=$(colours "$dialog" "$middle" | awk '$2 == 192 && $3 == 192 && $4 == 192 { n += $1 } END { print n + 0 }')
(( face * 2 > 216 * 95 )) || fail "no dialog face in the middle of the dialog's screenshot ($face grey pixels)"
echo "both screenshots show what they should: $saver $dialog"
