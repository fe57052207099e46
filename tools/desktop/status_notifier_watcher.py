"""A StatusNotifierWatcher with a host, as a desktop panel provides: items register with it and
then count as shown. Runs on the session bus of $DBUS_SESSION_BUS_ADDRESS under the system's
Python (it needs PyGObject); prints "ready" once it owns its name. With --slow-first, the first
registration is answered only after SLOW_SECONDS, as by a host busy starting up."""

import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>"""
NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
SLOW_SECONDS = 6

items = []
slow_first = "--slow-first" in sys.argv


def on_call(connection, sender, path, interface, method, params, invocation):
    global slow_first
    if method != "RegisterStatusNotifierItem":
        invocation.return_value(None)
        return
    service = params.unpack()[0]
    item = sender + service if service.startswith("/") else service

    def register():
        items.append(item)
        connection.emit_signal(None, PATH, NAME, "StatusNotifierItemRegistered",
                               GLib.Variant("(s)", (item,)))
        invocation.return_value(None)
        return False

    if slow_first:
        slow_first = False
        GLib.timeout_add_seconds(SLOW_SECONDS, register)
    else:
        register()


def on_property(connection, sender, path, interface, name):
    return {"RegisteredStatusNotifierItems": GLib.Variant("as", items),
            "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
            "ProtocolVersion": GLib.Variant("i", 0)}[name]


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
    bus.register_object(PATH, info, on_call, on_property, None)
    loop = GLib.MainLoop()

    def acquired(*_):
        print("ready", flush=True)

    Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE, acquired,
                                   lambda *_: loop.quit())
    loop.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
