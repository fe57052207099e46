#pragma once

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/tray.h"

namespace ui::gtk {

// A StatusNotifierItem through Ayatana AppIndicator. Hosts open the menu on any click they
// do not report: the left click that TrayClicked stands for comes from the secondary
// activation (a middle click on most hosts).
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
  // A StatusNotifier host (a panel) has taken the icon, or an XEmbed tray can.
  bool HasNotificationArea() const override;

 private:
  static gboolean OnStartDue(gpointer self);
  void CreateIndicator();
  void DestroyIndicator();
  // Writes the kept picture where hosts look for it.
  void SaveIcon();
  // Hand the kept icon, menu and status to the indicator.
  void ApplyIcon();
  void ApplyMenu();
  void ApplyStatus();
  static gboolean OnRegistrationDue(gpointer self);
  static void OnConnectionChanged(AppIndicator* indicator, gboolean connected, gpointer self);
  static void OnRowActivated(GtkMenuItem* item, gpointer self);
  static void OnSecondaryActivated(GtkMenuItem* item, gpointer self);
  // Reports after the menu has finished with the click: a handler may replace the menu.
  void Report(std::function<void()> report);
  void RemoveIconFile();

  TrayEvents& events_;
  guint startSource_ = 0;
  GDBusConnection* bus_ = nullptr;     // none without a session bus
  AppIndicator* indicator_ = nullptr;  // none without a session bus
  int indicatorAttempts_ = 0;
  guint registrationCheck_ = 0;
  std::vector<MenuLine> menu_;
  bool visible_ = false;
  std::string hint_;
  Bitmap icon_;  // until it is written
  std::string iconFolder_;
  std::string iconName_;
  int iconSerial_ = 0;
  guint reportSource_ = 0;
  bool connected_ = false;
  std::function<void()> pending_;
};

}  // namespace ui::gtk
