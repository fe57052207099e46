#pragma once

#include <gtk/gtk.h>

namespace ui::gtk {

// Whether the window system can make the window cover its monitor: on X11 only a window
// manager that offers the fullscreen state can; every Wayland shell offers it.
bool CanCoverMonitor(GtkWidget* window);

}  // namespace ui::gtk
