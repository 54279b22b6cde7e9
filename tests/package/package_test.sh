#!/usr/bin/env bash
# Builds the Debian package from a copy of the source, as a packager would
# (DEB_BUILD_OPTIONS=nocheck: the tests run here, not inside the build), checks
# it with lintian (no error, no warning), then, in a mount namespace of its own
# where /usr, /var and /etc are overlays that vanish with it, installs it,
# checks that its files are where hosts look, purges it and checks that nothing
# of it is left. The machine is left as it was.
#   package_test.sh SOURCE_DIR WORK_DIR VERSION
# VERSION is the program's own, which the package's must carry.
set -euo pipefail

source_dir=$1 work=$2 version=$3

if [[ $(id -u) -ne 0 ]]; then
    echo "needs root to install the package in a mount namespace: skipped"
    exit 0
fi
for tool in dpkg-buildpackage dh lintian unshare; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh --tests)" >&2; exit 1; }
done

# A fixed folder for the copy: the same compiler command lines each run, so
# that a compiler cache, where there is one, finds them again.
rm -rf "$work"
mkdir -p "$work/vorlanta"
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=./out -cf - . | tar -C "$work/vorlanta" -xf -
command -v ccache >/dev/null && export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache

echo "== building the package"
if ! (cd "$work/vorlanta" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -b -us -uc -Pnocheck) >"$work/build.log" 2>&1; then
    tail -40 "$work/build.log" >&2
    echo "FAIL: dpkg-buildpackage (log: $work/build.log)" >&2
    exit 1
fi
deb=$(echo "$work"/vorlanta_*_*.deb)
[[ -f $deb ]] || { echo "FAIL: no package was built" >&2; exit 1; }
package_version=$(dpkg-deb -f "$deb" Version)
[[ ${package_version%-*} == "$version" ]] || { echo "FAIL: the package is $package_version, the program $version" >&2; exit 1; }

echo "== lintian"
lintian --fail-on error,warning --display-info "$deb" | tee "$work/lintian.log" || {
    echo "FAIL: lintian found errors or warnings" >&2
    exit 1
}

echo "== install, check and purge in a private mount namespace"
unshare --mount --propagation private -- bash "$(dirname "$0")/install_and_purge.sh" "$deb" "$work/layers"
