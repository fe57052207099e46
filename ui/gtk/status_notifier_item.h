#pragma once

#include <gio/gio.h>

#include <string>
#include <string_view>

#include "ui/gtk/tray_clicks.h"

namespace ui::gtk {

// One org.kde.StatusNotifierItem object on the session bus, at a path of its own: the icon as
// panels read it, and the clicks they report. It is no menu (ItemIsMenu false), so panels
// activate it on a left click; its menu is exported apart, at menuPath, for the right click.
class StatusNotifierItem {
 public:
  StatusNotifierItem(GDBusConnection* bus, std::string path, std::string menuPath,
                     TrayClicks clicks);
  ~StatusNotifierItem();
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

  const std::string& Path() const { return path_; }
  // An icon by name from a theme folder.
  void SetIcon(std::string_view themePath, std::string_view name);
  void SetTitle(std::string_view title);
  // Panels show an active item and leave a passive one out.
  void SetActive(bool active);

 private:
  static void OnMethodCall(GDBusConnection* bus, const gchar* sender, const gchar* path,
                           const gchar* interface, const gchar* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* OnGetProperty(GDBusConnection* bus, const gchar* sender, const gchar* path,
                                 const gchar* interface, const gchar* property, GError** error,
                                 gpointer self);
  void Emit(const char* signal, GVariant* parameters = nullptr);

  GDBusConnection* bus_;
  std::string path_;
  std::string menuPath_;
  TrayClicks clicks_;
  guint object_ = 0;
  std::string title_;
  std::string iconThemePath_;
  std::string iconName_;
  bool active_ = false;
};

}  // namespace ui::gtk
