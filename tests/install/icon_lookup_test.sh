#!/usr/bin/env bash
# Installs the build straight into a fresh prefix (no DESTDIR), as a user's
# `cmake --install` does, and checks that the install refreshed the icon cache
# and the desktop database there, and that GTK's icon theme then finds the
# icon drawn for each size from 16 to 256, and the scalable one.
#   icon_lookup_test.sh CMAKE BUILD_DIR DATADIR
set -euo pipefail

cmake_command=$1 build_dir=$2 datadir=$3
for tool in gtk-update-icon-cache update-desktop-database; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh --tests)" >&2; exit 1; }
done
# Debian's own Python, which python3-gi belongs to.
python=/usr/bin/python3
"$python" -c 'import gi' 2>/dev/null || { echo "python3-gi is missing (scripts/deps.sh --tests)" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake_command" --install "$build_dir" --prefix "$prefix" >/dev/null
share=$prefix/$datadir
failures=0
[[ -f $share/icons/hicolor/icon-theme.cache ]] || { echo "FAIL: no icon cache after the install" >&2; failures=1; }
[[ -f $share/applications/mimeinfo.cache ]] || { echo "FAIL: no desktop database after the install" >&2; failures=1; }

# The prefix's icons before the system's, whose hicolor theme says which
# folders hold which sizes.
"$python" - "$share/icons" <<'PYTHON' || failures=1
import sys
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk

icons = sys.argv[1]
theme = Gtk.IconTheme.new()
theme.set_search_path([icons, "/usr/share/icons"])
failed = False
for size in (16, 24, 32, 48, 64, 128, 256):
    info = theme.lookup_icon("vorlanta", size, 0)
    expected = f"{icons}/hicolor/{size}x{size}/apps/vorlanta.png"
    found = info.get_filename() if info else None
    if found != expected:
        print(f"FAIL: at {size} GTK finds {found}, not {expected}", file=sys.stderr)
        failed = True
# Between the drawn sizes the scalable icon is the nearer.
info = theme.lookup_icon("vorlanta", 96, 0)
if not info or info.get_filename() != f"{icons}/hicolor/scalable/apps/vorlanta.svg":
    print(f"FAIL: at 96 GTK finds {info and info.get_filename()}, not the scalable icon", file=sys.stderr)
    failed = True
sys.exit(1 if failed else 0)
PYTHON

((failures == 0)) || exit 1
echo "GTK finds the icon at every size after a plain install"
