#pragma once

#include <gdk/gdk.h>

#include <optional>

namespace ui::gtk {

// The size a Wayland compositor offers a new window (the monitor less its panels: the work
// area), which GTK does not know there; asked of the compositor through a window of our own
// that is never shown. None where the display is not Wayland's or the compositor does not tell.
std::optional<GdkRectangle> WaylandWindowBounds(GdkDisplay* display);

}  // namespace ui::gtk
