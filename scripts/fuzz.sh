#!/usr/bin/env bash
# Fuzzes the readers of outside input (whole numbers, the settings file, form
# layouts, the command line) and the speed box's editing with libFuzzer under
# AddressSanitizer and UBSan.
#   scripts/fuzz.sh          20 seconds per fuzzer, as the README's test command runs it
#   scripts/fuzz.sh 3600     a long run, an hour per fuzzer
# Each fuzzer starts from a copy of its seed corpus in fuzz/corpus/, so the
# committed corpus does not grow. A crash, leak, time-out or broken invariant
# fails the run; the input that caused it is kept in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests

seconds=${1:-20}
build=build/fuzz
findings=$PWD/$build/findings
fuzzers=(WholeNumber Profile Layout CommandLine SpinEdit)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DVORLANTA_FUZZ=ON -DVORLANTA_X11=OFF -DVORLANTA_WAYLAND=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${fuzzers[@]/%/Fuzzer}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"
failed=()
for name in "${fuzzers[@]}"; do
  echo "== ${name}Fuzzer for ${seconds}s"
  cp -r "fuzz/corpus/$name" "$work/$name"
  if ! "$build/fuzz/${name}Fuzzer" "$work/$name" -max_total_time="$seconds" -timeout=5 \
       -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$name-" \
       2>"$work/$name.log"; then
    cat "$work/$name.log"
    failed+=("$name")
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)' "$work/$name.log" || true
done

if (( ${#failed[@]} )); then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $findings)"
  exit 1
fi
echo "fuzzing found nothing in ${#fuzzers[@]} fuzzers"
