#include "ui/gtk/gtk_tray.h"

#include <algorithm>
#include <utility>

#include "ui/gtk/popup_menu.h"
#include "ui/gtk/program_identity.h"

namespace ui::gtk {

namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kItemFolder = "/StatusNotifierItem/";
constexpr const char* kMenuPath = "/MenuBar";
// Long enough for a host on a busy desktop to have taken the item.
constexpr guint kRegistrationGraceSeconds = 2;
constexpr std::size_t kItemAttempts = 3;

}  // namespace

// Nothing of this is needed before the first page is on its way.
GtkTrayPeer::GtkTrayPeer(TrayEvents& events) : events_(events) {
  startSource_ = g_idle_add_full(G_PRIORITY_LOW, OnStartDue, this, nullptr);
}

// Without a session bus no panel can take the item; an XEmbed tray may still take the icon.
gboolean GtkTrayPeer::OnStartDue(gpointer self) {
  auto* peer = static_cast<GtkTrayPeer*>(self);
  peer->startSource_ = 0;
  if (!peer->icon_.Empty()) peer->iconFile_.Save(std::exchange(peer->icon_, {}));
  peer->bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (peer->bus_ == nullptr) {
    peer->FallBack();
    return G_SOURCE_REMOVE;
  }
  peer->menuExport_ = std::make_unique<DbusMenuExport>(kMenuPath, [peer](std::size_t index) {
    peer->Report([peer, index] { peer->events_.TrayMenuChosen(index); });
  });
  peer->menuExport_->SetRows(peer->menu_);
  peer->NewItem();
  peer->watcherWatch_ =
      g_bus_watch_name_on_connection(peer->bus_, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                     OnWatcherAppeared, OnWatcherVanished, peer, nullptr);
  return G_SOURCE_REMOVE;
}

// A watcher that comes (again) knows no item of ours yet.
void GtkTrayPeer::OnWatcherAppeared(GDBusConnection* /*bus*/, const gchar* /*name*/,
                                    const gchar* /*owner*/, gpointer self) {
  auto* peer = static_cast<GtkTrayPeer*>(self);
  peer->watcherThere_ = true;
  peer->Register();
}

void GtkTrayPeer::OnWatcherVanished(GDBusConnection* /*bus*/, const gchar* /*name*/,
                                    gpointer self) {
  auto* peer = static_cast<GtkTrayPeer*>(self);
  peer->watcherThere_ = false;
  peer->registered_ = false;
  peer->CancelRegistration();
  peer->FallBack();
}

// A registration still pending keeps the old item with the watcher, which may take it late:
// a new one takes a path of its own, and the old one stays passive.
void GtkTrayPeer::NewItem() {
  std::string id = kProgramName;
  if (!items_.empty()) {
    items_.back()->SetActive(false);
    id += "_" + std::to_string(items_.size() + 1);
  }
  items_.push_back(
      std::make_unique<StatusNotifierItem>(bus_, kItemFolder + id, kMenuPath, Clicks()));
  items_.back()->SetTitle(hint_);
  ApplyIcon();
  ApplyStatus();
}

void GtkTrayPeer::Register() {
  CancelRegistration();
  registration_ = g_cancellable_new();
  g_dbus_connection_call(bus_, kWatcherName, kWatcherPath, kWatcherName,
                         "RegisterStatusNotifierItem",
                         g_variant_new("(s)", items_.back()->Path().c_str()), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, registration_, OnRegistered, this);
  registrationCheck_ = g_timeout_add_seconds(kRegistrationGraceSeconds, OnRegistrationDue, this);
}

void GtkTrayPeer::CancelRegistration() {
  if (registrationCheck_ != 0) g_source_remove(std::exchange(registrationCheck_, 0));
  if (registration_ == nullptr) return;
  g_cancellable_cancel(registration_);
  g_clear_object(&registration_);
}

// A cancelled registration may be answered after the peer has gone: it touches nothing.
void GtkTrayPeer::OnRegistered(GObject* bus, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (error != nullptr) g_error_free(error);
  if (cancelled) return;
  auto* peer = static_cast<GtkTrayPeer*>(self);
  g_clear_object(&peer->registration_);
  peer->registered_ = reply != nullptr;
  if (reply == nullptr) {
    peer->FallBack();
    return;
  }
  g_variant_unref(reply);
  peer->fallback_.reset();
}

gboolean GtkTrayPeer::OnRegistrationDue(gpointer self) {
  auto* peer = static_cast<GtkTrayPeer*>(self);
  peer->registrationCheck_ = 0;
  if (!peer->registered_ && peer->watcherThere_ && peer->items_.size() < kItemAttempts) {
    peer->NewItem();
    peer->Register();
  }
  return G_SOURCE_REMOVE;
}

// Only while no panel has the item.
void GtkTrayPeer::FallBack() {
  if (fallback_ != nullptr || !XEmbedTrayIcon::Possible()) return;
  fallback_ = std::make_unique<XEmbedTrayIcon>(Clicks());
  fallback_->SetTitle(hint_);
  ApplyIcon();
  ApplyStatus();
}

GtkTrayPeer::~GtkTrayPeer() {
  if (startSource_ != 0) g_source_remove(startSource_);
  if (reportSource_ != 0) g_source_remove(reportSource_);
  if (watcherWatch_ != 0) g_bus_unwatch_name(watcherWatch_);
  CancelRegistration();
  visible_ = false;
  ApplyStatus();
  fallback_.reset();
  items_.clear();
  menuExport_.reset();
  if (bus_ != nullptr) {
    // What the panel is still owed (the answer to the click that ends us, the icon gone)
    // leaves before the process ends.
    g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
    g_object_unref(bus_);
  }
}

void GtkTrayPeer::SetIcon(const Bitmap& icon) {
  if (icon.Empty()) return;
  if (startSource_ != 0) {
    icon_ = icon;
    return;
  }
  if (iconFile_.Save(icon)) ApplyIcon();
}

void GtkTrayPeer::ApplyIcon() {
  if (iconFile_.Name().empty()) return;
  if (!items_.empty()) items_.back()->SetIcon(iconFile_.Folder(), iconFile_.Name());
  if (fallback_ != nullptr) fallback_->SetIcon(iconFile_.Path());
}

void GtkTrayPeer::SetHint(std::string_view hint) {
  hint_ = hint;
  if (!items_.empty()) items_.back()->SetTitle(hint_);
  if (fallback_ != nullptr) fallback_->SetTitle(hint_);
}

void GtkTrayPeer::SetMenu(std::span<const MenuLine> lines) {
  if (std::ranges::equal(lines, menu_)) return;
  menu_.assign(lines.begin(), lines.end());
  if (menuExport_ != nullptr) menuExport_->SetRows(menu_);
}

bool GtkTrayPeer::HasNotificationArea() const {
  return registered_ || (fallback_ != nullptr && XEmbedTrayIcon::TrayThere());
}

void GtkTrayPeer::SetVisible(bool visible) {
  visible_ = visible;
  ApplyStatus();
}

void GtkTrayPeer::ApplyStatus() {
  if (!items_.empty()) items_.back()->SetActive(visible_);
  if (fallback_ != nullptr) fallback_->SetVisible(visible_);
}

TrayClicks GtkTrayPeer::Clicks() {
  return {[this] { Report([this] { events_.TrayClicked(); }); },
          [this](Point at) {
            return ShowPopupMenu(menu_, at,
                                 [this](std::size_t index) { events_.TrayMenuChosen(index); });
          }};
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
