#pragma once

#include <gdk/gdk.h>

namespace ui::gtk {

// The desktop work area on the primary monitor. On Wayland GTK reports the whole
// monitor: there it is the size the compositor offers a window, at the monitor's corner.
GdkRectangle DesktopWorkArea();

}  // namespace ui::gtk
