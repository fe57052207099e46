/*
 * Answers from the hints the window manager advertises when the screen is an X11 one, and
 * otherwise from whether the widget is a toplevel.
 */
#include "ui/gtk/full_screen.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace ui::gtk {

bool CanCoverMonitor(GtkWidget* window) {
#ifdef GDK_WINDOWING_X11
  GdkScreen* screen = gtk_widget_get_screen(window);
  if (GDK_IS_X11_SCREEN(screen)) {
    return gdk_x11_screen_supports_net_wm_hint(
               screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN")) != FALSE;
  }
#endif
  return gtk_widget_is_toplevel(window);
}

}  // namespace ui::gtk
