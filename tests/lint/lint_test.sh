#!/usr/bin/env bash
# scripts/lint.sh passes on the project as it is, and fails on one planted
# violation of each of its rules, naming the file.
#
#   tests/lint/lint_test.sh PROJECT_FOLDER
set -euo pipefail
project=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy() {
  rm -rf "$work/copy"
  mkdir "$work/copy"
  (cd "$project" && tar cf - .clang-format scripts app platform saver settings tests bench fuzz) | tar xf - -C "$work/copy"
}

copy
"$project/scripts/lint.sh" "$work/copy" || { echo "FAIL: lint fails on the project itself"; exit 1; }

# Each case: a file, a line planted at its top, and what the report must say.
cases=(
  "platform/winapi/Timers.cpp|int  badly_formatted ;|not formatted"
  "platform/forms/TTimer.cpp|#include <X11/Xlib.h>|includes an X header"
  "platform/display/x11/X11Keyboard.cpp|#include <wayland-client.h>|includes a Wayland header"
  "platform/display/Raster.cpp|#include <xkbcommon/xkbcommon.h>|includes a Wayland header"
  "platform/display/Display.cpp|#include \"winapi/Messages.h\"|lies above display"
  "platform/winapi/Timers.cpp|#include \"forms/TTimer.h\"|lies above winapi"
  "platform/forms/TTimer.cpp|#include \"saver/Scrn.h\"|lies above forms"
  "saver/Scrn.cpp|#include \"app/Program.h\"|lies above saver"
)
status=0
for case in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$case"
  copy
  printf '%s\n' "$line" | cat - "$project/$file" >"$work/copy/$file"
  if report=$("$project/scripts/lint.sh" "$work/copy"); then
    echo "FAIL: '$line' in $file passed the lint"
    status=1
  elif ! grep -q "$file: .*$expected" <<<"$report"; then
    echo "FAIL: '$line' in $file: the report does not say '$expected':"
    echo "$report"
    status=1
  fi
done
exit "$status"
