#include "ui/gtk/work_area.h"

#include "ui/gtk/monitor.h"
#include "ui/gtk/wayland_work_area.h"

namespace ui::gtk {

namespace {

GdkRectangle ReadWorkArea() {
  GdkRectangle area{};
  gdk_monitor_get_workarea(PrimaryMonitor(), &area);
  if (auto bounds = WaylandWindowBounds(gdk_display_get_default())) {
    area.width = bounds->width;
    area.height = bounds->height;
  }
  return area;
}

}  // namespace

GdkRectangle DesktopWorkArea() {
  static const GdkRectangle area = ReadWorkArea();
  return area;
}

}  // namespace ui::gtk
