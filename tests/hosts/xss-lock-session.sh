#!/bin/sh
# A bare X session's idle launcher: xss-lock starts the saver when the X
# server's screen-saver timer fires. xss-lock talks to systemd-logind on the
# system bus; a stand-in answers it on a bus of the session's own.
#   xss-lock-session.sh LOGIND_STANDIN
set -eu
bus=$XDG_RUNTIME_DIR/system-bus
dbus-daemon --session --nofork --address="unix:path=$bus" &
until [ -S "$bus" ]; do sleep 0.1; done
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$bus"
/usr/bin/python3 "$1" &
until gdbus introspect --system --dest org.freedesktop.login1 --object-path /org/freedesktop/login1 >/dev/null 2>&1; do
    sleep 0.1
done
exec xss-lock --ignore-sleep -- vorlanta /S
