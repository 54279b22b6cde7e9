#!/usr/bin/env bash
# Configures the source as packagers and users do, in fresh folders, with
# GoogleTest hidden from CMake: the default build (no tests) and a build
# without X11 must each configure and offer the executable `vorlanta`; the
# one without X11 installs no host-saver files.
#   configure_test.sh CMAKE SOURCE_DIR
set -euo pipefail

cmake_command=$1 source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

configure() {
    local name=$1
    shift
    if ! "$cmake_command" -S "$source_dir" -B "$work/$name" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "$@" \
        >"$work/$name.log" 2>&1; then
        echo "FAIL: the $name build does not configure:" >&2
        cat "$work/$name.log" >&2
        failures=$((failures + 1))
        return 1
    fi
    ninja -C "$work/$name" -t targets all | grep -q '^vorlanta: ' ||
        { echo "FAIL: the $name build has no executable" >&2; failures=$((failures + 1)); }
}

configure default
if configure wayland-only -DVORLANTA_X11=OFF -DVORLANTA_WAYLAND=ON; then
    grep -rq 'xscreensaver' "$work/wayland-only/data/cmake_install.cmake" "$work/wayland-only/app/cmake_install.cmake" &&
        { echo "FAIL: the build without X11 installs files for host savers" >&2; failures=$((failures + 1)); }
fi

((failures == 0)) || exit 1
echo "the default and the Wayland-only builds configure without GoogleTest"
