#!/usr/bin/env bash
# Checks the rules the compiler does not:
#   - every C++ file is formatted as .clang-format says;
#   - only platform/display/x11/ includes X headers and only platform/display/wayland/
#     Wayland headers (tests and benchmarks may too);
#   - includes point down the layers only: display -> winapi -> forms ->
#     saver, settings -> app (a layer may include itself and anything below it).
#
#   scripts/lint.sh [FOLDER]     the project in FOLDER, the current one's by default
# Prints each violation and exits 1 if there was any.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

command -v clang-format >/dev/null || { echo "lint: clang-format is not installed (scripts/deps.sh --tests)"; exit 1; }
mapfile -t files < <(find app platform saver settings idle tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
failed=0
fail() {
  echo "$1"
  failed=1
}

# One clang-format for all files: it names each file that it would change.
while IFS= read -r file; do
  fail "$file: not formatted as .clang-format says (clang-format -i $file)"
done < <(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)

# The layer a source file belongs to, as the first folder of its includes names it.
layer_of() {
  case $1 in
    platform/display/*) echo display ;;
    platform/winapi/*) echo winapi ;;
    platform/forms/*) echo forms ;;
    saver/* | settings/* | app/*) echo "${1%%/*}" ;;
  esac
}
rank() {
  case $1 in
    display) echo 0 ;;
    winapi) echo 1 ;;
    forms) echo 2 ;;
    saver | settings) echo 3 ;;
    app) echo 4 ;;
    *) echo -1 ;;
  esac
}

for file in "${files[@]}"; do
  layer=$(layer_of "$file")
  [[ -n $layer ]] || continue
  if [[ $file != platform/display/x11/* ]] && grep -n '#include <X11/' "$file" >/dev/null; then
    fail "$file: includes an X header; only platform/display/x11/ may"
  fi
  # xkbcommon's keysym names are plain numbers that every backend shares.
  if [[ $file != platform/display/wayland/* ]] &&
    grep -nE '#include <(wayland-|xkbcommon/xkbcommon\.h)|#include "[^"]*-client-protocol\.h"' "$file" >/dev/null; then
    fail "$file: includes a Wayland header; only platform/display/wayland/ may"
  fi
  own=$(rank "$layer")
  while IFS= read -r included; do
    target=$(rank "${included%%/*}")
    ((target <= own)) || fail "$file: includes \"$included\", which lies above $layer"
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done

exit "$failed"
