#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the build, the program and the
# tests need. Packages already present are left alone, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libx11-dev libxft-dev libfontconfig-dev libxfixes-dev libxext-dev libxtst-dev libxrandr-dev libxinerama-dev
  fonts-dejavu-core
  libgtest-dev libbenchmark-dev clang clang-format libclang-rt-14-dev strace
  xvfb xauth x11-utils x11-apps x11-xserver-utils imagemagick openbox xfwm4
  desktop-file-utils libxml2-utils groff-base man-db
  xscreensaver xscreensaver-data mate-screensaver xss-lock dbus dconf-service dconf-gsettings-backend libglib2.0-bin python3-gi
  # The X11 backend paces its frames by the Present extension's completion events.
  libxpresent-dev
  libwayland-dev wayland-protocols libxkbcommon-dev libfreetype-dev sway swayidle wtype grim weston wl-clipboard
)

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
