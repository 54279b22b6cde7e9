#!/usr/bin/env bash
# Run by package_test.sh in a mount namespace of its own: lays overlays with
# empty upper layers on /usr, /var and /etc, so that dpkg changes nothing
# outside the namespace, then installs the package, checks where its files
# are, purges it and checks that nothing of it is left.
#   install_and_purge.sh PACKAGE.deb LAYERS_DIR
set -euo pipefail

deb=$1 layers=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

mkdir -p "$layers"
mount -t tmpfs tmpfs "$layers"
for folder in usr var etc; do
    mkdir -p "$layers/$folder/upper" "$layers/$folder/work"
    mount -t overlay overlay \
        -o "lowerdir=/$folder,upperdir=$layers/$folder/upper,workdir=$layers/$folder/work" "/$folder"
done

DEBIAN_FRONTEND=noninteractive dpkg -i "$deb" >/dev/null || { echo "FAIL: dpkg -i" >&2; exit 1; }
installed=$(dpkg -L vorlanta)

# Where the hosts and desktops look.
[[ -x /usr/bin/vorlanta ]] || fail "/usr/bin/vorlanta is not an executable"
hack=/usr/libexec/xscreensaver/vorlanta
[[ -L $hack && $(readlink -f "$hack") == /usr/bin/vorlanta ]] || fail "$hack does not lead to /usr/bin/vorlanta"
entry=/usr/share/applications/screensavers/vorlanta.desktop
grep -qx "Exec=$hack /S" "$entry" || fail "$entry does not run $hack /S"
[[ -f /usr/share/xscreensaver/config/vorlanta.xml ]] || fail "xscreensaver's description is missing"
[[ -f /usr/share/icons/hicolor/32x32/apps/vorlanta.png ]] || fail "the icon is missing"
[[ -f /usr/share/man/man1/vorlanta.1.gz ]] || fail "the manual page is missing"
[[ -f /usr/share/doc/vorlanta/copyright ]] || fail "the copyright file is missing"

DEBIAN_FRONTEND=noninteractive dpkg --purge vorlanta >/dev/null || fail "dpkg --purge"
[[ $(dpkg-query -W -f='${db:Status-Status}' vorlanta 2>/dev/null) != installed ]] || fail "still installed after the purge"
while IFS= read -r path; do
    [[ -d $path && ! -L $path ]] && continue  # folders that other packages share
    [[ -e $path || -L $path ]] && fail "$path is left after the purge"
done <<<"$installed"
# Nothing of it anywhere dpkg wrote, its own records included.
left=$(find "$layers"/*/upper -iname '*vorlanta*')
[[ -z $left ]] || fail "left after the purge: $left"

((failures == 0)) || exit 1
echo "installed where hosts look, purged, nothing left"
