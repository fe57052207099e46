"""A window that stands for what lies below another: it fills the work area in one colour
(argv[1], "#rrggbb") and prints "ready", then "press X Y" for each button press it takes (in
its own coordinates). Run with the system's Python, which has PyGObject."""

import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main():
    color = Gdk.RGBA()
    color.parse(sys.argv[1])
    window = Gtk.Window(title="click target")
    window.set_decorated(False)
    window.override_background_color(Gtk.StateFlags.NORMAL, color)
    window.add_events(Gdk.EventMask.BUTTON_PRESS_MASK)
    window.connect("button-press-event",
                   lambda _w, e: print("press %d %d" % (e.x, e.y), flush=True))
    window.connect("map-event", lambda *_: print("ready", flush=True))
    window.connect("destroy", Gtk.main_quit)
    window.maximize()
    window.show()
    Gtk.main()


if __name__ == "__main__":
    main()
