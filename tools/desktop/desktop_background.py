"""A desktop window of one solid colour over the whole screen, as a desktop shell draws: the
window manager keeps it below every other window. Runs under the system's Python (PyGObject);
arguments: width height #rrggbb."""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

width, height, colour = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
style = Gtk.CssProvider()
style.load_from_data(b"window { background: %s; }" % colour.encode())
Gtk.StyleContext.add_provider_for_screen(Gdk.Screen.get_default(), style,
                                         Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
window = Gtk.Window(title="desktop")
window.set_type_hint(Gdk.WindowTypeHint.DESKTOP)
window.set_decorated(False)
window.set_default_size(width, height)
window.move(0, 0)
window.connect("destroy", Gtk.main_quit)
window.show()
Gtk.main()
