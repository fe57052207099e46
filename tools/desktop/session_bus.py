"""A private D-Bus session bus, and the client's tray icon on it."""

import os
import re
import subprocess

from desktop.processes import orphan_guard, stop


class SessionBus:
    """A private D-Bus session bus (dbus-daemon), for the client's tray icon: its status
    notifier item is reached through .address with gdbus, as a panel would. With panel, a
    StatusNotifierWatcher with a host runs on it, as on a desktop that shows tray icons
    (start_panel and stop_panel start and end one later); with slow_panel, that host answers
    the first registration late."""

    def __init__(self, timeout=10.0, panel=False, slow_panel=False):
        self.timeout = timeout
        self.panel = panel or slow_panel
        self.slow_panel = slow_panel
        self.proc = None
        self.watcher = None
        self.address = None

    def __enter__(self):
        self.proc = subprocess.Popen(
            orphan_guard() + ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.address = self.proc.stdout.readline().decode().strip()
        if not self.address:
            self.__exit__()
            raise RuntimeError("dbus-daemon did not start")
        if self.panel:
            self.start_panel()
        return self

    def start_panel(self):
        # PyGObject comes with the system's Python, which may not be the one running us.
        self.watcher = subprocess.Popen(
            orphan_guard() + ["/usr/bin/python3",
                               os.path.join(os.path.dirname(__file__),
                                            "status_notifier_watcher.py")]
            + (["--slow-first"] if self.slow_panel else []),
            env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address),
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if self.watcher.stdout.readline().decode().strip() != "ready":
            self.__exit__()
            raise RuntimeError("the status notifier watcher did not start")

    def stop_panel(self):
        if self.watcher:
            stop(self.watcher)
            self.watcher.stdout.close()
            self.watcher = None

    def __exit__(self, *exc):
        self.stop_panel()
        if self.proc:
            stop(self.proc)
            self.proc.stdout.close()
            self.proc = None

    def gdbus(self, *args):
        """gdbus's answer (GVariant text) on this bus; raises when the call fails."""
        done = subprocess.run(["gdbus", *args], capture_output=True, text=True,
                              timeout=self.timeout,
                              env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address))
        if done.returncode:
            raise RuntimeError("gdbus %s: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout.strip()

    def call(self, dest, path, method, *args):
        return self.gdbus("call", "--session", "--dest", dest, "--object-path", path,
                          "--method", method, "--", *map(str, args))

    def registered_items(self, name):
        """Object paths that connection name has registered with the panel's watcher."""
        answer = self.call("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                           "org.freedesktop.DBus.Properties.Get",
                           "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems")
        return [item[len(name):] for item in re.findall(r"'([^']*)'", answer)
                if item.startswith(name + "/")]

    def name_of(self, pid):
        """The unique bus name of the connection that process pid opened, or None."""
        return next(iter(self.names_of(pid)), None)

    def names_of(self, pid):
        """The unique bus names of the connections that process pid opened."""
        bus = ("org.freedesktop.DBus", "/org/freedesktop/DBus")
        names = re.findall(r"'(:[0-9.]+)'", self.call(*bus, "org.freedesktop.DBus.ListNames"))
        found = []
        for name in names:
            try:
                owner = self.call(*bus, "org.freedesktop.DBus.GetConnectionUnixProcessID", name)
            except RuntimeError:
                continue  # gone meanwhile
            if re.search(r"\b%d\b" % pid, owner):
                found.append(name)
        return found

    def tray_name_of(self, pid):
        """The bus name under which process pid registered its tray item with the panel's
        watcher, or None: an input method's module may open a connection of its own."""
        return next((n for n in self.names_of(pid) if self.registered_items(n)), None)


class TrayItem:
    """The client's status notifier item item_id (the last part of its object path), reached as
    a panel reaches it: its properties, its clicks and the menu its Menu property names."""

    def __init__(self, bus, name, item_id):
        self.bus = bus
        self.name = name
        self.path = "/StatusNotifierItem/" + item_id

    def property(self, name):
        """The property's value as gdbus prints it."""
        return self.bus.call(self.name, self.path, "org.freedesktop.DBus.Properties.Get",
                             "org.kde.StatusNotifierItem", name)

    def string(self, name):
        """A property that is a string (or an object path), as it is."""
        return re.fullmatch(r"\(<(?:objectpath )?'(.*)'>,\)", self.property(name)).group(1)

    def status(self):
        return self.string("Status")

    def activate(self):
        """A panel's left click on the icon."""
        self.bus.call(self.name, self.path, "org.kde.StatusNotifierItem.Activate", 0, 0)

    def secondary_activate(self):
        """A panel's middle click."""
        self.bus.call(self.name, self.path, "org.kde.StatusNotifierItem.SecondaryActivate", 0, 0)

    def context_menu(self, x, y):
        """A panel's right click that leaves the menu to the item, at screen point x, y."""
        self.bus.call(self.name, self.path, "org.kde.StatusNotifierItem.ContextMenu", x, y)

    def menu_path(self):
        return self.string("Menu")

    def menu(self):
        """[(id, label)] of the menu's labelled rows, in order."""
        layout = self.bus.call(self.name, self.menu_path(), "com.canonical.dbusmenu.GetLayout",
                               0, -1, "@as []")
        return [(int(i), label) for i, label in
                re.findall(r"<\((\d+), \{[^}]*'label': <'([^']*)'>", layout)]

    def choose(self, label):
        """Clicks the menu row with this label, as a panel does."""
        row = dict((text, i) for i, text in self.menu())[label]
        self.bus.call(self.name, self.menu_path(), "com.canonical.dbusmenu.Event",
                      row, "clicked", "<int32 0>", "uint32 0")
