#include "ui/gtk/gtk_toolkit.h"

#include <webkit2/webkit2.h>

#include <cstdio>
#include <string>

#include "ui/application.h"
#include "ui/gtk/event_translation.h"
#include "ui/gtk/gtk_shell.h"
#include "ui/gtk/gtk_widget_peer.h"
#include "ui/gtk/system_info.h"
#include "ui/gtk/webkit_browser.h"

namespace ui::gtk {

namespace {

constexpr const char* kProgramName = "vesharaweb";

class ButtonPeer : public GtkWidgetPeer {
 public:
  ButtonPeer(GtkWidgetPeer& parent, PeerEvents& events)
      : GtkWidgetPeer(gtk_button_new(), &parent, nullptr), events_(events) {
    g_signal_connect(Widget(), "clicked", G_CALLBACK(OnClicked), this);
  }

 private:
  static void OnClicked(GtkButton*, gpointer self) {
    static_cast<ButtonPeer*>(self)->events_.PeerClicked();
  }
  PeerEvents& events_;
};

// The browsers of all windows share one engine context: one cookie jar, one cache.
WebKitWebContext* SharedWebContext() {
  static WebKitWebContext* context = [] {
    const std::string data = std::string(g_get_user_data_dir()) + "/" + kProgramName;
    const std::string cache = std::string(g_get_user_cache_dir()) + "/" + kProgramName;
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager), (data + "/cookies.sqlite").c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    WebKitWebContext* shared = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    return shared;
  }();
  return context;
}

GdkMonitor* PrimaryMonitor() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  return monitor != nullptr ? monitor : gdk_display_get_monitor(display, 0);
}

Rect ToRect(const GdkRectangle& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

GtkToolkit::GtkToolkit() : shell_(std::make_unique<GtkShell>()) {}

GtkToolkit::~GtkToolkit() = default;

void GtkToolkit::Initialize() {
  g_set_prgname(kProgramName);
  if (!gtk_init_check(nullptr, nullptr)) {
    throw std::runtime_error("Cannot open the display.");
  }
}

std::unique_ptr<FormPeer> GtkToolkit::CreateForm(PeerEvents& events) {
  return std::make_unique<GtkFormPeer>(events);
}

std::unique_ptr<WidgetPeer> GtkToolkit::CreateWidget(WidgetKind kind, WidgetPeer& parent,
                                                     PeerEvents& events) {
  auto& gtkParent = dynamic_cast<GtkWidgetPeer&>(parent);
  switch (kind) {
    case WidgetKind::Panel: {
      GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
      return std::make_unique<GtkWidgetPeer>(layout, &gtkParent, GTK_LAYOUT(layout), &events);
    }
    case WidgetKind::Edit:
      return std::make_unique<GtkWidgetPeer>(gtk_entry_new(), &gtkParent, nullptr);
    case WidgetKind::Button:
      return std::make_unique<ButtonPeer>(gtkParent, events);
  }
  return nullptr;
}

std::unique_ptr<browser::BrowserPeer> GtkToolkit::CreateBrowser(WidgetPeer& parent,
                                                                browser::BrowserEvents& events) {
  auto peer = std::make_unique<WebKitBrowserPeer>(dynamic_cast<GtkWidgetPeer&>(parent), events,
                                                  SharedWebContext(), firstView_);
  if (firstView_ == nullptr) {
    firstView_ = peer->View();
    g_object_add_weak_pointer(G_OBJECT(firstView_), reinterpret_cast<gpointer*>(&firstView_));
  }
  return peer;
}

// Every input event becomes a queued message that the application's filter sees before GTK
// dispatches it; a handled message never reaches its widget.
void GtkToolkit::DispatchEvent(GdkEvent* event, gpointer self) {
  auto* toolkit = static_cast<GtkToolkit*>(self);
  GtkFormPeer::FollowPointer(*event);
  if (toolkit->application_ != nullptr) {
    if (auto message = TranslateEvent(*event, toolkit->keysDown_)) {
      GdkModifierType state{};
      gdk_event_get_state(event, &state);
      toolkit->currentState_ = state;
      if (toolkit->application_->ProcessMessage(*message)) return;
    }
  }
  gtk_main_do_event(event);
}

void GtkToolkit::RunMessageLoop(ApplicationObject& application) {
  application_ = &application;
  gdk_event_handler_set(DispatchEvent, this, nullptr);
  gtk_main();
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr,
                        nullptr);
  application_ = nullptr;
}

void GtkToolkit::QuitMessageLoop() {
  if (gtk_main_level() > 0) gtk_main_quit();
}

void GtkToolkit::ShowErrorMessage(std::string_view text) {
  const std::string message(text);
  std::fprintf(stderr, "vesharaweb: %s\n", message.c_str());
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_OK, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "VesharaWEB");
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

Rect GtkToolkit::WorkArea() {
  GdkRectangle area{};
  gdk_monitor_get_workarea(PrimaryMonitor(), &area);
  return ToRect(area);
}

Rect GtkToolkit::ScreenRect() {
  GdkRectangle area{};
  gdk_monitor_get_geometry(PrimaryMonitor(), &area);
  return ToRect(area);
}

bool GtkToolkit::IsChild(WindowHandle parent, WindowHandle child) {
  if (parent == 0) return false;
  auto* target = reinterpret_cast<GdkWindow*>(parent);
  for (auto* window = reinterpret_cast<GdkWindow*>(child); window != nullptr;) {
    window = gdk_window_get_parent(window);
    if (window == target) return true;
  }
  return false;
}

bool GtkToolkit::IsKeyDown(int virtualKey) {
  switch (virtualKey) {
    case kVkControl:
      return (currentState_ & GDK_CONTROL_MASK) != 0;
    case kVkShift:
      return (currentState_ & GDK_SHIFT_MASK) != 0;
    case kVkMenu:
      return (currentState_ & GDK_MOD1_MASK) != 0;
    default:
      return false;
  }
}

Shell& GtkToolkit::GetShell() { return *shell_; }

Bitmap GtkToolkit::DecodeImage(std::span<const std::uint8_t> data) {
  return gtk::DecodeImage(data);
}

std::optional<std::array<std::uint8_t, 6>> GtkToolkit::AdapterAddress(std::uint8_t lana) {
  return gtk::AdapterAddress(lana);
}

}  // namespace ui::gtk
