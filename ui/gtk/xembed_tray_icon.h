#pragma once

#include <gtk/gtk.h>

#include <string>
#include <string_view>

#include "ui/gtk/tray_clicks.h"

namespace ui::gtk {

// The icon in an XEmbed system tray (X11 panels without a StatusNotifier host, such as tint2),
// through GtkStatusIcon: a left click activates it, a right click opens its menu at the pointer.
class XEmbedTrayIcon {
 public:
  // Only X11 has such trays; elsewhere the icon could only complain.
  static bool Possible();
  // A tray is there to embed the icon: its manager owns the screen's tray selection.
  static bool TrayThere();

  explicit XEmbedTrayIcon(TrayClicks clicks);
  ~XEmbedTrayIcon();
  XEmbedTrayIcon(const XEmbedTrayIcon&) = delete;
  XEmbedTrayIcon& operator=(const XEmbedTrayIcon&) = delete;

  void SetIcon(const std::string& file);
  void SetTitle(std::string_view title);
  void SetVisible(bool visible);

 private:
  static void OnActivate(GtkStatusIcon* icon, gpointer self);
  static void OnPopupMenu(GtkStatusIcon* icon, guint button, guint time, gpointer self);

  TrayClicks clicks_;
  GtkStatusIcon* icon_;
};

}  // namespace ui::gtk
