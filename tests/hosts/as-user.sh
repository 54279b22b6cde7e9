#!/bin/sh
# Runs a command as the unprivileged user "nobody" (host savers such as
# xscreensaver refuse to run hacks as root), in a mount namespace of its own
# where the staged install lies over /usr, as a package would install it:
# the hosts run only hacks under /usr/libexec/xscreensaver. Nothing outside
# the namespace sees the staged files.
#   as-user.sh STAGE COMMAND [ARGUMENT...]
set -eu
stage=$1
shift
mount --make-rprivate /
for folder in bin libexec share; do
    mount -t overlay overlay -o "lowerdir=$stage/usr/$folder:/usr/$folder" "/usr/$folder"
done
exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
