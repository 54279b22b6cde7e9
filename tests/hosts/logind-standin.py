#!/usr/bin/python3
"""A stand-in for systemd-logind on a private bus: one session, as much of
login1's interface as xss-lock uses, and nothing that locks or sleeps."""
import sys

from gi.repository import Gio, GLib

INTERFACES = """
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
    <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
  <interface name="org.freedesktop.login1.Session">
    <method name="SetLockedHint"><arg type="b" direction="in"/></method>
    <signal name="Lock"/>
    <signal name="Unlock"/>
    <property name="Id" type="s" access="read"/>
    <property name="Active" type="b" access="read"/>
    <property name="LockedHint" type="b" access="read"/>
  </interface>
</node>
"""
MANAGER = "/org/freedesktop/login1"
SESSION = "/org/freedesktop/login1/session/_31"
state = {"locked": False}


def call(connection, sender, path, interface, method, parameters, invocation):
    if method in ("GetSession", "GetSessionByPID"):
        invocation.return_value(GLib.Variant("(o)", (SESSION,)))
    elif method == "SetLockedHint":
        state["locked"] = parameters.unpack()[0]
        invocation.return_value(None)
    else:
        invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)


def get_property(connection, sender, path, interface, name):
    return {"Id": GLib.Variant("s", "1"), "Active": GLib.Variant("b", True),
            "LockedHint": GLib.Variant("b", state["locked"])}[name]


def main():
    nodes = Gio.DBusNodeInfo.new_for_xml(INTERFACES)
    bus = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)
    bus.register_object(MANAGER, nodes.interfaces[0], call, None, None)
    bus.register_object(SESSION, nodes.interfaces[1], call, get_property, None)
    Gio.bus_own_name_on_connection(bus, "org.freedesktop.login1", Gio.BusNameOwnerFlags.NONE, None, None)
    GLib.MainLoop().run()


if __name__ == "__main__":
    sys.exit(main())
