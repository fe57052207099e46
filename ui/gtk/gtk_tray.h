#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/gtk/dbus_menu_export.h"
#include "ui/gtk/status_notifier_item.h"
#include "ui/gtk/tray_clicks.h"
#include "ui/gtk/tray_icon_file.h"
#include "ui/gtk/xembed_tray_icon.h"
#include "ui/tray.h"

namespace ui::gtk {

// The tray icon as a StatusNotifierItem of our own, registered with the panel's watcher, whose
// left click comes as Activate and whose menu is exported for the right click; on X11 without
// a panel that takes it, an icon in an XEmbed tray.
class GtkTrayPeer : public TrayPeer {
 public:
  explicit GtkTrayPeer(TrayEvents& events);
  ~GtkTrayPeer() override;
  GtkTrayPeer(const GtkTrayPeer&) = delete;
  GtkTrayPeer& operator=(const GtkTrayPeer&) = delete;

  void SetIcon(const Bitmap& icon) override;
  void SetHint(std::string_view hint) override;
  void SetMenu(std::span<const MenuLine> lines) override;
  void SetVisible(bool visible) override;
  // A panel has taken the item, or an XEmbed tray can take the icon.
  bool HasNotificationArea() const override;

 private:
  static gboolean OnStartDue(gpointer self);
  static void OnWatcherAppeared(GDBusConnection* bus, const gchar* name, const gchar* owner,
                                gpointer self);
  static void OnWatcherVanished(GDBusConnection* bus, const gchar* name, gpointer self);
  void NewItem();
  void Register();
  void CancelRegistration();
  static void OnRegistered(GObject* bus, GAsyncResult* result, gpointer self);
  static gboolean OnRegistrationDue(gpointer self);
  void FallBack();
  // Hand the kept icon, title and status to the item and the XEmbed icon.
  void ApplyIcon();
  void ApplyStatus();
  TrayClicks Clicks();
  // Reports after the menu has finished with the click: a handler may replace the menu.
  void Report(std::function<void()> report);

  TrayEvents& events_;
  guint startSource_ = 0;
  GDBusConnection* bus_ = nullptr;  // none without a session bus
  guint watcherWatch_ = 0;
  bool watcherThere_ = false;
  std::unique_ptr<DbusMenuExport> menuExport_;
  // The last is offered to the watcher; older ones, whose registration was not answered in
  // time, stay on the bus, passive, for a host that takes them late.
  std::vector<std::unique_ptr<StatusNotifierItem>> items_;
  GCancellable* registration_ = nullptr;
  guint registrationCheck_ = 0;
  bool registered_ = false;
  std::unique_ptr<XEmbedTrayIcon> fallback_;
  std::vector<MenuLine> menu_;
  bool visible_ = false;
  std::string hint_;
  Bitmap icon_;  // until it is written
  TrayIconFile iconFile_;
  guint reportSource_ = 0;
  std::function<void()> pending_;
};

}  // namespace ui::gtk
