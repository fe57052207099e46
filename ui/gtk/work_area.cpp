#include "ui/gtk/work_area.h"

#include "ui/gtk/monitor.h"
#include "ui/gtk/wayland_work_area.h"

namespace ui::gtk {

// The compositor is asked once: each answer costs a window of our own and round trips.
GdkRectangle DesktopWorkArea() {
  GdkRectangle area{};
  gdk_monitor_get_workarea(PrimaryMonitor(), &area);
  static const auto bounds = WaylandWindowBounds(gdk_display_get_default());
  if (bounds) {
    area.width = bounds->width;
    area.height = bounds->height;
  }
  return area;
}

}  // namespace ui::gtk
