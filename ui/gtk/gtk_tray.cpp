#include "ui/gtk/gtk_tray.h"

#include <glib/gstdio.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/gtk/popup_menu.h"
#include "ui/gtk/program_identity.h"
#include "ui/gtk/tray_indicator.h"

namespace ui::gtk {

namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
// Long enough for a host on a busy desktop to have taken the item.
constexpr guint kRegistrationGraceSeconds = 2;
constexpr int kIndicatorAttempts = 3;

bool HasOwner(GDBusConnection* bus, const char* name) {
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr,
      nullptr);
  if (reply == nullptr) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned != FALSE;
}

}  // namespace

// Status notifier items live on the session bus; without one there is no notification area to
// show the icon in, and the indicator would only complain. The bus is held so that the
// indicator finds it ready. Nothing of this is needed before the first page is on its way.
GtkTrayPeer::GtkTrayPeer(TrayEvents& events)
    : events_(events), iconFolder_(std::string(g_get_user_runtime_dir()) + "/" + kProgramName) {
  startSource_ = g_idle_add_full(G_PRIORITY_LOW, OnStartDue, this, nullptr);
}

gboolean GtkTrayPeer::OnStartDue(gpointer self) {
  auto* peer = static_cast<GtkTrayPeer*>(self);
  peer->startSource_ = 0;
  peer->bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (peer->bus_ == nullptr) return G_SOURCE_REMOVE;
  peer->SaveIcon();
  peer->CreateIndicator();
  return G_SOURCE_REMOVE;
}

// The indicator may miss a host that is already there: it can learn of the host before it has
// its own connection, and then never registers. A new indicator asks again.
void GtkTrayPeer::CreateIndicator() {
  DestroyIndicator();
  // A pending registration keeps the old item on the bus: a new one takes a path of its own.
  std::string id = kProgramName;
  if (indicatorAttempts_ > 0) id += "_" + std::to_string(indicatorAttempts_ + 1);
  indicator_ = NewTrayIndicator(id.c_str());
  g_signal_connect(indicator_, APP_INDICATOR_SIGNAL_CONNECTION_CHANGED,
                   G_CALLBACK(OnConnectionChanged), this);
  ApplyIcon();
  app_indicator_set_title(indicator_, hint_.c_str());
  ApplyMenu();
  ApplyStatus();
  ++indicatorAttempts_;
  registrationCheck_ = g_timeout_add_seconds(kRegistrationGraceSeconds, OnRegistrationDue, this);
}

void GtkTrayPeer::DestroyIndicator() {
  if (registrationCheck_ != 0) g_source_remove(std::exchange(registrationCheck_, 0));
  if (indicator_ == nullptr) return;
  g_signal_handlers_disconnect_by_data(indicator_, this);
  // Its rows may still be clicked while a pending call keeps it alive.
  gtk_container_foreach(
      GTK_CONTAINER(app_indicator_get_menu(indicator_)),
      [](GtkWidget* row, gpointer self) { g_signal_handlers_disconnect_by_data(row, self); }, this);
  app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_PASSIVE);
  g_object_unref(std::exchange(indicator_, nullptr));
}

gboolean GtkTrayPeer::OnRegistrationDue(gpointer self) {
  auto* peer = static_cast<GtkTrayPeer*>(self);
  peer->registrationCheck_ = 0;
  if (!peer->connected_ && peer->indicatorAttempts_ < kIndicatorAttempts &&
      HasOwner(peer->bus_, kWatcherName)) {
    peer->CreateIndicator();
  }
  return G_SOURCE_REMOVE;
}

GtkTrayPeer::~GtkTrayPeer() {
  if (startSource_ != 0) g_source_remove(startSource_);
  if (reportSource_ != 0) g_source_remove(reportSource_);
  DestroyIndicator();
  if (bus_ != nullptr) {
    // What the panel is still owed (the answer to the click that ends us, the icon gone)
    // leaves before the process ends.
    g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
  }
  RemoveIconFile();
}

// Hosts read icons by name from a theme folder and keep what they read under that name: each
// picture gets a name of its own, in a folder of this user's.
void GtkTrayPeer::SetIcon(const Bitmap& icon) {
  if (icon.Empty()) return;
  icon_ = icon;
  if (indicator_ == nullptr) return;
  SaveIcon();
  ApplyIcon();
}

void GtkTrayPeer::SaveIcon() {
  if (icon_.Empty()) return;
  const Bitmap icon = std::exchange(icon_, {});
  if (!icon.Whole() || g_mkdir_with_parents(iconFolder_.c_str(), 0700) != 0) return;
  // Icon files hold straight alpha.
  std::vector<StraightRgba> rgba(static_cast<std::size_t>(icon.width) * icon.height);
  std::transform(icon.pixels.begin(), icon.pixels.begin() + std::ssize(rgba), rgba.begin(),
                 StraightPixel);
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_data(reinterpret_cast<const guchar*>(rgba.data()), GDK_COLORSPACE_RGB,
                               TRUE, 8, icon.width, icon.height, icon.width * 4, nullptr, nullptr);
  const std::string name = std::string(kProgramName) + "-tray-" + std::to_string(getpid()) + "-" +
                           std::to_string(++iconSerial_);
  const std::string path = iconFolder_ + "/" + name + ".png";
  const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr) != FALSE;
  g_object_unref(pixbuf);
  if (!saved) return;
  RemoveIconFile();
  iconName_ = name;
}

void GtkTrayPeer::ApplyIcon() {
  if (iconName_.empty()) return;
  app_indicator_set_icon_theme_path(indicator_, iconFolder_.c_str());
  app_indicator_set_icon_full(indicator_, iconName_.c_str(), hint_.c_str());
}

void GtkTrayPeer::RemoveIconFile() {
  if (iconName_.empty()) return;
  g_remove((iconFolder_ + "/" + iconName_ + ".png").c_str());
  iconName_.clear();
  // Only when empty: another running client may keep its icon there.
  g_rmdir(iconFolder_.c_str());
}

void GtkTrayPeer::SetHint(std::string_view hint) {
  hint_ = hint;
  if (indicator_ != nullptr) app_indicator_set_title(indicator_, hint_.c_str());
}

void GtkTrayPeer::SetMenu(std::span<const MenuLine> lines) {
  if (std::ranges::equal(lines, menu_)) return;
  menu_.assign(lines.begin(), lines.end());
  if (indicator_ != nullptr) ApplyMenu();
}

// The indicator registers its item with the host again whenever it is given a menu: it gets
// one, whose rows change in place. It activates its secondary target only while that is a
// shown row of its menu: an empty row, which the menu's export turns into a separator at the
// end.
void GtkTrayPeer::ApplyMenu() {
  GtkMenu* menu = app_indicator_get_menu(indicator_);
  const bool first = menu == nullptr;
  if (first) menu = GTK_MENU(gtk_menu_new());
  FillMenu(GTK_MENU_SHELL(menu), menu_, G_CALLBACK(OnRowActivated), this);
  GtkWidget* click = gtk_menu_item_new();
  g_signal_connect(click, "activate", G_CALLBACK(OnSecondaryActivated), this);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), click);
  gtk_widget_show(click);
  if (first) app_indicator_set_menu(indicator_, menu);
  app_indicator_set_secondary_activate_target(indicator_, click);
}

bool GtkTrayPeer::HasNotificationArea() const {
  return connected_ || (indicator_ != nullptr && ShowsInXEmbedTray(indicator_));
}

void GtkTrayPeer::SetVisible(bool visible) {
  visible_ = visible;
  if (indicator_ != nullptr) ApplyStatus();
}

void GtkTrayPeer::ApplyStatus() {
  app_indicator_set_status(indicator_,
                           visible_ ? APP_INDICATOR_STATUS_ACTIVE : APP_INDICATOR_STATUS_PASSIVE);
}

void GtkTrayPeer::OnConnectionChanged(AppIndicator* /*indicator*/, gboolean connected,
                                      gpointer self) {
  static_cast<GtkTrayPeer*>(self)->connected_ = connected != FALSE;
}

void GtkTrayPeer::OnRowActivated(GtkMenuItem* item, gpointer self) {
  auto* peer = static_cast<GtkTrayPeer*>(self);
  const std::size_t index = RowIndex(item);
  peer->Report([peer, index] { peer->events_.TrayMenuChosen(index); });
}

void GtkTrayPeer::OnSecondaryActivated(GtkMenuItem* /*item*/, gpointer self) {
  auto* peer = static_cast<GtkTrayPeer*>(self);
  peer->Report([peer] { peer->events_.TrayClicked(); });
}

void GtkTrayPeer::Report(std::function<void()> report) {
  pending_ = std::move(report);
  if (reportSource_ != 0) return;
  reportSource_ = g_idle_add(
      [](gpointer self) {
        auto* peer = static_cast<GtkTrayPeer*>(self);
        peer->reportSource_ = 0;
        std::exchange(peer->pending_, nullptr)();
        return G_SOURCE_REMOVE;
      },
      this);
}

}  // namespace ui::gtk
