#!/bin/sh
# A MATE user's screen saver, in a session bus of its own: the settings choose
# the installed hack alone and no lock, mate-screensaver starts, and the saver
# is switched on at once rather than after the idle time.
set -eu
gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-vorlanta']"
gsettings set org.mate.screensaver lock-enabled false
mate-screensaver --no-daemon &
until mate-screensaver-command --query 2>/dev/null | grep -q 'screensaver is'; do sleep 0.2; done
mate-screensaver-command --activate
wait
