"""Captures an area of KWin's screen through org.kde.KWin.ScreenShot2 into a file: arguments x
y width height FILE; the file holds rows of 4-byte BGRA pixels, and what is printed is the
width, the height and the bytes of a row. Runs under the system's Python (PyGObject), as the
desktop's user on KWin's session bus. KWin answers only a program that its service cache lists
with the interface among its X-KDE-DBUS-Restricted-Interfaces: this interpreter is that."""

import os
import sys

from gi.repository import Gio, GLib

x, y, width, height = map(int, sys.argv[1:5])
read_end, write_end = os.pipe()
fds = Gio.UnixFDList()
fds.append(write_end)
os.close(write_end)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
reply, _ = bus.call_with_unix_fd_list_sync(
    "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
    GLib.Variant("(iiuua{sv}h)", (x, y, width, height, {}, 0)), GLib.VariantType("(a{sv})"),
    Gio.DBusCallFlags.NONE, 20000, fds, None)
# The list holds the pipe's other copy of the write end: the image's size says when it is all.
info = reply.unpack()[0]
size = info["stride"] * info["height"]
data = bytearray()
while len(data) < size:
    chunk = os.read(read_end, size - len(data))
    if not chunk:
        break
    data += chunk
with open(sys.argv[5], "wb") as f:
    f.write(data)
# BGRA or BGRX, a row of stride bytes each.
print(info["width"], info["height"], info["stride"])
