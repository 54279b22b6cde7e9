#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR) under two prefixes and checks
# that every file lands where desktops look for it, that the desktop entry starts
# the installed hack, and that each file passes its format's own checker. The
# second install strips the program, as the README shows.
# Installing writes nothing into the build tree but CMake's own list of the
# installed files.
#   install_test.sh CMAKE BUILD_DIR VERSION BINDIR LIBEXECDIR DATADIR MANDIR IDLE
# The folders are the build's install folders, relative to the prefix; IDLE is
# 1 when the build has vorlanta-idle (it needs GIO), 0 when not.
set -euo pipefail

cmake_command=$1 build_dir=$2 version=$3 bindir=$4 libexecdir=$5 datadir=$6 mandir=$7 with_idle=$8
failures=0

fail() {
    echo "FAIL ($prefix): $*" >&2
    failures=$((failures + 1))
}

# The bytes at a file's offset, as plain hex.
hex_at() {
    od -A n -t x1 -j "$2" -N "$3" "$1" | tr -d ' \n'
}

# Exactly the expected files and links, and nothing outside the prefix.
check_file_list() {
    local expected actual
    expected=$(printf '%s\n' "$program" "$entry" "$settings_entry" "$metainfo" "${icons[@]}" "$scalable_icon" "$description" "$manual" \
        "$hack" | sort)
    if ((with_idle)); then
        expected=$(printf '%s\n' "$expected" "$idle_program" "$idle_entry" "$idle_manual" | sort)
    fi
    actual=$(find "$stage" -type f -o -type l | sort)
    [[ $actual == "$expected" ]] || fail "installed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"
}

# Host savers run the hack; it must be the program, found also once the
# staging folder's files are where the prefix says (a relative link).
check_hack() {
    [[ -L $hack ]] || fail "$hack is not a link"
    [[ $(readlink -f "$hack") == "$(readlink -f "$program")" ]] || fail "$hack does not lead to $program"
    [[ $(readlink "$hack") != /* ]] || fail "$hack leads to an absolute path: $(readlink "$hack")"
}

check_program() {
    [[ -f $program && -x $program ]] || fail "$program is not an executable file"
    identity=$(readelf -p .vorlanta.identity "$program" 2>/dev/null)
    for item in VORLANTA 'SCRNSAVE Plenwyre Vorlanta' 3.10; do
        grep -qF "$item" <<<"$identity" || fail "$program does not carry '$item' in its identity section"
    done
}

icon_sizes=(16 24 32 48 64 128 256)

# Each size in its own folder of the theme, as its folder says.
check_icons() {
    local size icon dimension
    for size in "${icon_sizes[@]}"; do
        icon=$root/$datadir/icons/hicolor/${size}x${size}/apps/vorlanta.png
        dimension=$(printf '%08x' "$size")
        # The PNG signature, then the IHDR chunk: width, height, 4-bit palette.
        [[ $(hex_at "$icon" 0 8) == 89504e470d0a1a0a ]] || fail "$icon has no PNG signature"
        [[ $(hex_at "$icon" 12 4) == 49484452 ]] || fail "$icon does not start with IHDR"
        [[ $(hex_at "$icon" 16 10) == "$dimension${dimension}0403" ]] || fail "$icon is not a ${size}x$size 16-colour image"
    done
    xmllint --noout "$scalable_icon" || fail "xmllint rejects $scalable_icon"
    [[ $(xmllint --xpath 'name(/*)' "$scalable_icon") == svg ]] || fail "$scalable_icon is no SVG image"
    # Nearest-neighbour copies of the 32 x 32 image: the 64 x 64 one, read every other pixel, is that image.
    if command -v python3 >/dev/null; then
        python3 - "$root/$datadir/icons/hicolor/32x32/apps/vorlanta.png" \
            "$root/$datadir/icons/hicolor/64x64/apps/vorlanta.png" <<'PYTHON' || fail "the 64x64 icon is not the 32x32 one doubled"
import struct, sys, zlib
def pixels(path):
    data = open(path, "rb").read()
    width, height = struct.unpack(">II", data[16:24])
    idat, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride = zlib.decompress(idat), (width + 1) // 2 + 1
    rows = [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]
    return [[(row[x // 2] >> (0 if x % 2 else 4)) & 15 for x in range(width)] for row in rows]
small, large = pixels(sys.argv[1]), pixels(sys.argv[2])
sys.exit(0 if [row[::2] for row in large[::2]] == small else 1)
PYTHON
    fi
}

check_desktop_entry() {
    local report
    # Hints (no main category: savers are listed by the saver settings only) are fine.
    if ! report=$(desktop-file-validate "$entry" 2>&1) || grep -Eq 'error|warning' <<<"$report"; then
        fail "desktop-file-validate: $report"
    fi
    local installed=$prefix/$libexecdir/xscreensaver/vorlanta
    grep -qx "Exec=$installed /S" "$entry" || fail "Exec does not run $installed /S"
    grep -qx "TryExec=$installed" "$entry" || fail "TryExec does not name $installed"
    grep -qx 'X-Vorlanta-Description=SCRNSAVE Plenwyre Vorlanta' "$entry" || fail "the entry lacks the description"
    grep -qx 'Icon=vorlanta' "$entry" || fail "the entry does not name the installed icon"
}

# The companion that starts the saver on GNOME: its program, the autostart
# entry a user copies, which starts the installed program, and its manual page.
check_idle() {
    [[ -f $idle_program && -x $idle_program ]] || fail "$idle_program is not an executable file"
    local report
    if ! report=$(desktop-file-validate "$idle_entry" 2>&1) || grep -Eq 'error|warning' <<<"$report"; then
        fail "desktop-file-validate: $report"
    fi
    grep -qx "Exec=$prefix/$bindir/vorlanta-idle" "$idle_entry" || fail "$idle_entry does not run $prefix/$bindir/vorlanta-idle"
    grep -qx 'OnlyShowIn=GNOME;' "$idle_entry" || fail "$idle_entry is not for GNOME only"
    local warnings
    warnings=$(groff -man -ww -z "$idle_manual" 2>&1) || fail "groff fails on $idle_manual"
    [[ -z $warnings ]] || fail "groff warns: $warnings"
    MANWIDTH=80 MANPAGER=cat man -l "$idle_manual" 2>&1 | grep -q 'vorlanta-idle \[MINUTES\]' ||
        fail "man -l does not render the synopsis of $idle_manual"
}

# The settings dialog in the desktop's menu, and what software centres list.
check_settings_entry_and_metainfo() {
    local report
    if ! report=$(desktop-file-validate "$settings_entry" 2>&1) || [[ -n $report ]]; then
        fail "desktop-file-validate: $report"
    fi
    grep -qx 'Name=Vorlanta Settings' "$settings_entry" || fail "the menu entry is not named Vorlanta Settings"
    grep -qx 'Categories=Settings;DesktopSettings;' "$settings_entry" || fail "the menu entry is not in Settings"
    grep -qx 'Exec=vorlanta' "$settings_entry" || fail "the menu entry does not start the dialog"
    # Pedantic: not even a note.
    if ! report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || grep -Eq '^[EWIP]: ' <<<"$report"; then
        fail "appstreamcli: $report"
    fi
    grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo does not name version $version"
    grep -qx "  <launchable type=\"desktop-id\">${settings_entry##*/}</launchable>" "$metainfo" ||
        fail "$metainfo does not launch the menu entry"
}

# In the form of the descriptions xscreensaver ships.
check_hack_description() {
    local file=$description
    xmllint --noout "$file" || fail "xmllint rejects $file"
    [[ $(xmllint --xpath 'string(/screensaver/@name)' "$file") == vorlanta ]] || fail "$file names another hack"
    [[ $(xmllint --xpath 'string(/screensaver/@_label)' "$file") == 'Plenwyre Vorlanta' ]] || fail "$file has no label"
    # xscreensaver's settings tool rejects options that do not begin with a hyphen.
    [[ $(xmllint --xpath 'string(/screensaver/command/@arg)' "$file") == --root ]] || fail "$file does not pass --root"
    [[ $(xmllint --xpath 'count(/screensaver/xscreensaver-updater)' "$file") == 1 ]] || fail "$file has no updater"
    [[ -n $(xmllint --xpath 'normalize-space(/screensaver/_description)' "$file") ]] || fail "$file has no description"
}

check_manual() {
    local warnings page
    grep -q "^\.TH VORLANTA 1 [0-9-]* \"Vorlanta $version\"" "$manual" || fail "$manual does not name version $version"
    warnings=$(groff -man -ww -z "$manual" 2>&1) || fail "groff fails on $manual"
    [[ -z $warnings ]] || fail "groff warns: $warnings"
    page=$(MANWIDTH=80 MANPAGER=cat man -l "$manual" 2>&1) || fail "man -l fails on $manual"
    grep -q 'vorlanta \[/S\]' <<<"$page" || fail "man -l does not render the synopsis"
}

# The build tree's files with their times of change, apart from CMake's list of
# the installed files and the folders where other tests, running meanwhile, write.
build_tree_listing() {
    find "$build_dir" \( -path "$build_dir/Testing" -o -path "$build_dir/tests" \) -prune -o \
        ! -type d ! -name 'install_manifest*.txt' -printf '%p %C@\n' | sort
}

install_under() {
    prefix=$1
    shift
    stage=$(mktemp -d)
    trap 'rm -rf "$stage"' EXIT
    local before
    before=$(build_tree_listing)
    DESTDIR=$stage "$cmake_command" --install "$build_dir" --prefix "$prefix" "$@" >/dev/null
    [[ $(build_tree_listing) == "$before" ]] ||
        fail "installing wrote into the build tree:"$'\n'"$(diff <(echo "$before") <(build_tree_listing))"

    local root=$stage$prefix
    program=$root/$bindir/vorlanta
    entry=$root/$datadir/applications/screensavers/vorlanta.desktop
    settings_entry=$root/$datadir/applications/vorlanta-settings.desktop
    metainfo=$root/$datadir/metainfo/org.vorlanta.vorlanta.metainfo.xml
    scalable_icon=$root/$datadir/icons/hicolor/scalable/apps/vorlanta.svg
    icons=()
    for size in "${icon_sizes[@]}"; do icons+=("$root/$datadir/icons/hicolor/${size}x${size}/apps/vorlanta.png"); done
    hack=$root/$libexecdir/xscreensaver/vorlanta
    description=$root/$datadir/xscreensaver/config/vorlanta.xml
    manual=$root/$mandir/man1/vorlanta.1
    idle_program=$root/$bindir/vorlanta-idle
    idle_entry=$root/$datadir/vorlanta/vorlanta-idle.desktop
    idle_manual=$root/$mandir/man1/vorlanta-idle.1

    check_file_list
    check_program
    check_hack
    check_icons
    check_desktop_entry
    check_settings_entry_and_metainfo
    check_hack_description
    check_manual
    if ((with_idle)); then check_idle; fi
    rm -rf "$stage"
    trap - EXIT
}

install_under /usr/local
install_under /opt/vorlanta --strip

if ((failures)); then
    echo "$failures checks failed" >&2
    exit 1
fi
echo "installed files check out under /usr/local and /opt/vorlanta"
