#!/usr/bin/env bash
# Cross-builds Vorlanta for 64-bit Windows with MinGW-w64 into build/windows,
# statically linked so that the executable needs no DLL beside it.
#   scripts/build-windows.sh          the program and its libraries;
#   scripts/build-windows.sh --tests  that and the unit and scenario tests,
#                                     which scripts/test.sh runs under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

tests=OFF
case ${1:-} in
  --tests) tests=ON ;;
  "") ;;
  *) echo "usage: scripts/build-windows.sh [--tests]" >&2; exit 2 ;;
esac

scripts/deps.sh --windows
launchers=()
command -v ccache >/dev/null && launchers=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING="$tests" "${launchers[@]}" >/dev/null
cmake --build build/windows -j"$(nproc)"
