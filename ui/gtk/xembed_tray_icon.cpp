/*
 * Wraps a GtkStatusIcon and hands its signals to the callbacks in TrayClicks. The icon starts
 * hidden, so a caller sets its picture and title and then shows it. Both signal handlers get the
 * object back from the raw pointer given at connection, which is why it cannot be copied and
 * disconnects them when destroyed.
 */
#include "ui/gtk/xembed_tray_icon.h"

#include <string>
#include <utility>

#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif

// GtkStatusIcon is deprecated for the StatusNotifier panels, which we serve apart; XEmbed
// trays have nothing else.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace ui::gtk {

bool XEmbedTrayIcon::Possible() {
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(gdk_display_get_default());
#else
  return false;
#endif
}

bool XEmbedTrayIcon::TrayThere() {
#ifdef GDK_WINDOWING_X11
  GdkDisplay* display = gdk_display_get_default();
  if (!GDK_IS_X11_DISPLAY(display)) return false;
  Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
  // Each X screen has its own tray selection: screen 0 gives _NET_SYSTEM_TRAY_S0. With no tray
  // running the selection has no owner, and the answer is false.
  const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(xdisplay));
  return XGetSelectionOwner(xdisplay, XInternAtom(xdisplay, selection.c_str(), False)) != None;
#else
  return false;
#endif
}

XEmbedTrayIcon::XEmbedTrayIcon(TrayClicks clicks)
    : clicks_(std::move(clicks)), icon_(gtk_status_icon_new()) {
  // A new GtkStatusIcon is visible by default.
  gtk_status_icon_set_visible(icon_, FALSE);
  g_signal_connect(icon_, "activate", G_CALLBACK(OnActivate), this);
  g_signal_connect(icon_, "popup-menu", G_CALLBACK(OnPopupMenu), this);
}

XEmbedTrayIcon::~XEmbedTrayIcon() {
  // The icon could outlive our reference, so no handler may keep pointing at this object.
  g_signal_handlers_disconnect_by_data(icon_, this);
  gtk_status_icon_set_visible(icon_, FALSE);
  g_object_unref(icon_);
}

void XEmbedTrayIcon::SetIcon(const std::string& file) {
  gtk_status_icon_set_from_file(icon_, file.c_str());
}

void XEmbedTrayIcon::SetTitle(std::string_view title) {
  // A string_view need not end in a null, which GTK's C strings require.
  const std::string text(title);
  gtk_status_icon_set_title(icon_, text.c_str());
  gtk_status_icon_set_tooltip_text(icon_, text.c_str());
}

void XEmbedTrayIcon::SetVisible(bool visible) { gtk_status_icon_set_visible(icon_, visible); }

void XEmbedTrayIcon::OnActivate(GtkStatusIcon* /*icon*/, gpointer self) {
  static_cast<XEmbedTrayIcon*>(self)->clicks_.activate();
}

void XEmbedTrayIcon::OnPopupMenu(GtkStatusIcon* /*icon*/, guint /*button*/, guint /*time*/,
                                 gpointer self) {
  // The signal carries no position, so the pointer is asked for its root coordinates now.
  Point pointer;
  gdk_device_get_position(
      gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())), nullptr,
      &pointer.x, &pointer.y);
  static_cast<XEmbedTrayIcon*>(self)->clicks_.openMenu(pointer);
}

}  // namespace ui::gtk

G_GNUC_END_IGNORE_DEPRECATIONS
