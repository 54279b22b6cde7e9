#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that Vorlanta needs:
#   scripts/deps.sh          building and running it (scripts/run.sh), with the
#                            private Xvfb that the run command uses without a display;
#   scripts/deps.sh --tests  that and everything the tests need (scripts/test.sh);
#   scripts/deps.sh --windows the Windows cross-build (scripts/build-windows.sh).
# Packages already present are left alone, so a second run is quick.
set -euo pipefail

build_and_run=(
  build-essential cmake ninja-build pkg-config
  libx11-dev libxft-dev libfontconfig-dev libxrandr-dev libxinerama-dev fonts-dejavu-core
  libwayland-dev wayland-protocols libxkbcommon-dev libfreetype-dev
  libglib2.0-dev
  # the X11 backend paces its frames by the Present extension's completion events
  libxpresent-dev
  xvfb xauth x11-utils imagemagick
)
tests=(
  libxfixes-dev libxext-dev libxtst-dev
  libgtest-dev libbenchmark-dev clang clang-format libclang-rt-14-dev strace
  x11-apps x11-xserver-utils openbox xfwm4
  desktop-file-utils libxml2-utils groff-base man-db
  xscreensaver xscreensaver-data mate-screensaver xss-lock dbus dconf-service dconf-gsettings-backend libglib2.0-bin python3-gi
  sway swayidle wtype grim weston wl-clipboard
  # a private network namespace with an address of its own, for the one-copy test over TCP
  iproute2 util-linux
  acl  # setfacl, for the tests that a save keeps a file's ACL
  # the Debian package's build and checks; GTK's icon lookup and the metainfo check
  debhelper lintian gir1.2-gtk-3.0 gtk-update-icon-cache appstream
  # vorlanta-idle's tests on a headless GNOME session
  mutter gnome-session-bin gsettings-desktop-schemas
  # the saver's tests on KDE Plasma's compositor (its virtual backend)
  kwin-wayland
  # KWin's own window frames (Breeze), for the test of the dialog it frames
  kwin-style-breeze
  # the saver and the dialog on cage, a kiosk, nested in Xvfb
  cage
)

# MinGW-w64 for the Windows build, GoogleTest's sources to build for it, and
# Wine to run its tests; icoutils packs the program's icon
windows=(
  cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools googletest icoutils
)
windows_tests=(wine wine64 fonts-wine)

packages=("${build_and_run[@]}")
case ${1:-} in
  --tests) packages+=("${tests[@]}" "${windows[@]}" "${windows_tests[@]}") ;;
  --windows) packages=("${windows[@]}") ;;
  "") ;;
  *) echo "usage: scripts/deps.sh [--tests | --windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} )); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
