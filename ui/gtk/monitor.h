#pragma once

#include <gdk/gdk.h>

namespace ui::gtk {

// The monitor that work areas and screens are read from.
inline GdkMonitor* PrimaryMonitor() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  return monitor != nullptr ? monitor : gdk_display_get_monitor(display, 0);
}

}  // namespace ui::gtk
