/*
 * Makes the peers, runs the event loops and answers the desktop queries of the portable ui code,
 * on GTK 3 and WebKitGTK. Initialize comes first, since it opens the display and gives the input
 * pipeline its double-click limits. RunMessageLoop routes GDK's events into that pipeline, and
 * RunModal nests a loop that swaps the pipeline's application for its own and puts the former one
 * back. Yes/no questions and error messages run in GTK's dialog loop instead, between a begin and
 * an end call on the pipeline.
 */
#include "ui/gtk/gtk_toolkit.h"

#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "ui/application.h"
#include "ui/gtk/event_translation.h"
#include "ui/gtk/form_peer.h"
#include "ui/gtk/gtk_shell.h"
#include "ui/gtk/gtk_tray.h"
#include "ui/gtk/gtk_widget_peer.h"
#include "ui/gtk/image_decoding.h"
#include "ui/gtk/monitor.h"
#include "ui/gtk/native_controls.h"
#include "ui/gtk/network_adapter.h"
#include "ui/gtk/popup_menu.h"
#include "ui/gtk/program_identity.h"
#include "ui/gtk/save_downloads.h"
#include "ui/gtk/webkit_browser.h"
#include "ui/gtk/webkit_url_cache.h"
#include "ui/gtk/work_area.h"

namespace ui::gtk {

namespace {

class ButtonPeer : public GtkWidgetPeer {
 public:
  ButtonPeer(GtkWidgetPeer& parent, PeerEvents& events)
      : GtkWidgetPeer(gtk_button_new(), &parent, nullptr), events_(events) {
    // The handler's data is the bare peer, so the button must not emit clicked once the peer has
    // gone.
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
  // Built on first use, by a browser or by the URL cache, and kept until the process ends.
  static WebKitWebContext* context = [] {
    const std::string data = std::string(g_get_user_data_dir()) + "/" + kProgramName;
    const std::string cache = std::string(g_get_user_cache_dir()) + "/" + kProgramName;
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    // Without a storage file WebKit keeps cookies in memory only, and they would be lost at exit.
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager), (data + "/cookies.sqlite").c_str(),
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    WebKitWebContext* shared = webkit_web_context_new_with_website_data_manager(manager);
    // The context holds its own reference to the manager; this drops the one from its creation.
    g_object_unref(manager);
    SaveDownloadsWhereThePlayerSays(shared);
    return shared;
  }();
  return context;
}

Rect ToRect(const GdkRectangle& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

GtkToolkit::GtkToolkit(AppIcon icon)
    : icon_(std::move(icon)), shell_(std::make_unique<GtkShell>(icon_)) {}

GtkToolkit::~GtkToolkit() = default;

void GtkToolkit::Initialize() {
  g_set_prgname(kProgramName);
  // gtk_init would end the process by itself when no display opens; the checking form leaves room
  // for an exception that the caller can report.
  if (!gtk_init_check(nullptr, nullptr)) {
    throw std::runtime_error("Cannot open the display.");
  }
  // GDK puts the class on a window as it creates it, so this has to precede the first form.
  gdk_set_program_class(kWindowClass);
  SetDefaultWindowIcon(icon_);
  gint doubleClickTime = 0;
  gint doubleClickDistance = 0;
  // Needs the open display, as the settings belong to its screen. The time is in milliseconds, the
  // distance in pixels.
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleClickTime,
               "gtk-double-click-distance", &doubleClickDistance, nullptr);
  input_.SetClickPairing(ClickPairing(static_cast<guint32>(doubleClickTime), doubleClickDistance));
}

std::unique_ptr<FormPeer> GtkToolkit::CreateForm(PeerEvents& events) {
  return std::make_unique<GtkFormPeer>(events);
}

std::unique_ptr<WidgetPeer> GtkToolkit::CreateWidget(WidgetKind kind, WidgetPeer& parent,
                                                     PeerEvents& events) {
  // A parent that is not a GTK peer makes the cast throw std::bad_cast.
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
  // Reached only by a kind without a case above, so a new WidgetKind yields null until it gets
  // one.
  return nullptr;
}

std::unique_ptr<CheckBoxPeer> GtkToolkit::CreateCheckBox(WidgetPeer& parent,
                                                         PeerEvents& /*events*/) {
  return std::make_unique<GtkCheckBoxPeer>(dynamic_cast<GtkWidgetPeer&>(parent));
}

std::unique_ptr<ListBoxPeer> GtkToolkit::CreateListBox(WidgetPeer& parent, PeerEvents& /*events*/) {
  return std::make_unique<GtkListBoxPeer>(dynamic_cast<GtkWidgetPeer&>(parent));
}

std::unique_ptr<TrayPeer> GtkToolkit::CreateTrayIcon(TrayEvents& events) {
  return std::make_unique<GtkTrayPeer>(events);
}

std::unique_ptr<browser::BrowserPeer> GtkToolkit::CreateBrowser(WidgetPeer& parent,
                                                                browser::BrowserEvents& events) {
  auto peer = std::make_unique<WebKitBrowserPeer>(dynamic_cast<GtkWidgetPeer&>(parent), events,
                                                  SharedWebContext(), firstView_);
  // The first browser is made with a null related view, later ones with the first's. The weak
  // pointer makes GObject null firstView_ when that view dies: with A and B open and A destroyed,
  // a browser C again gets null and becomes the first, although B lives on.
  if (firstView_ == nullptr) {
    firstView_ = peer->View();
    g_object_add_weak_pointer(G_OBJECT(firstView_), reinterpret_cast<gpointer*>(&firstView_));
  }
  return peer;
}

void GtkToolkit::RunMessageLoop(ApplicationObject& application) {
  input_.SetApplication(&application);
  gdk_event_handler_set(InputPipeline::Dispatch, &input_, nullptr);
  gtk_main();
  // GDK has a single event handler, so GTK's usual one is put back before the application is
  // cleared; dialogs run after the loop still get their events.
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr,
                        nullptr);
  input_.SetApplication(nullptr);
}

void GtkToolkit::QuitMessageLoop() {
  // gtk_main_quit is an error outside gtk_main. RunModal's loop does not count in this level: a
  // quit during it takes effect only after the form has hidden and the nested loop has returned.
  if (gtk_main_level() > 0) gtk_main_quit();
}

// The form is shown by the caller; closing it hides it, which ends the loop. Its events still
// pass through the application's filter, as in the application's own loop.
void GtkToolkit::RunModal(ApplicationObject& application, FormPeer& form) {
  GtkWidget* window = dynamic_cast<GtkFormPeer&>(form).Widget();
  ApplicationObject* outer = input_.SetApplication(&application);
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  // A form's own show may still be waiting for the loop, and a window that is not visible emits no
  // hide, which would leave the loop below running.
  gtk_widget_show(window);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  const gulong hidden =
      g_signal_connect_swapped(window, "hide", G_CALLBACK(g_main_loop_quit), loop);
  g_main_loop_run(loop);
  // The handler holds a bare pointer to the loop, so it must go before the loop is freed, or the
  // form's next hide would use it.
  g_signal_handler_disconnect(window, hidden);
  g_main_loop_unref(loop);
  gtk_window_set_modal(GTK_WINDOW(window), FALSE);
  input_.SetApplication(outer);
}

void GtkToolkit::PopupMenu(std::span<const MenuLine> lines, Point at,
                           std::function<void(std::size_t)> chosen) {
  ShowPopupMenu(lines, at, std::move(chosen));
}

int GtkToolkit::RunSystemDialog(GtkDialog* dialog) {
  input_.BeginSystemDialog();
  const int response = gtk_dialog_run(dialog);
  input_.EndSystemDialog();
  // The dialog is used up here: callers must not touch it afterwards.
  gtk_widget_destroy(GTK_WIDGET(dialog));
  return response;
}

bool GtkToolkit::AskYesNo(FormPeer& owner, std::string_view text, std::string_view title) {
  GtkWidget* dialog = gtk_message_dialog_new(
      GTK_WINDOW(dynamic_cast<GtkFormPeer&>(owner).Widget()),
      static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_OTHER, GTK_BUTTONS_YES_NO, "%s", std::string(text).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), std::string(title).c_str());
  // Enter answers Yes, as the system's question does.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES);
  // A focused button takes Enter itself, so the default response alone would not do if No had the
  // focus.
  gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_YES));
  // Closing the dialog without an answer gives another response code and so counts as No.
  return RunSystemDialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_YES;
}

// Ahead of GDK's events, as Windows hands out posted messages before input: input held back
// while the application was busy and replayed from here acts before any that came after.
void GtkToolkit::Post(std::function<void()> task) {
  // Lower numbers run first: this priority is -100, GDK's events are at 0 and a plain idle is at
  // 200. Nested loops serve the same context, so a task may run while a modal form or dialog is
  // still open.
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void GtkToolkit::ExitProcess(int code, std::function<void()> teardown) {
  // std::exit does not unwind the stack, so objects held by the callers are never destroyed;
  // whatever they must still clean up belongs in teardown.
  teardown();
  std::exit(code);
}

void GtkToolkit::ShowErrorMessage(std::string_view text) {
  const std::string message(text);
  std::fprintf(stderr, "vesharaweb: %s\n", message.c_str());
  // Without a display (it could not be opened) the line above is all there can be.
  if (gdk_display_get_default() == nullptr) return;
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_OK, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "VesharaWEB");
  RunSystemDialog(GTK_DIALOG(dialog));
}

Rect GtkToolkit::WorkArea() { return ToRect(DesktopWorkArea()); }

Rect GtkToolkit::ScreenRect() {
  GdkRectangle area{};
  // One monitor, not the whole desktop, and in GDK's scaled units: 3840x2160 at scale 2 gives
  // 1920x1080.
  gdk_monitor_get_geometry(PrimaryMonitor(), &area);
  return ToRect(area);
}

bool GtkToolkit::IsChild(WindowHandle parent, WindowHandle child) {
  // Handles are GdkWindow pointers in disguise, not X window ids.
  return IsDescendantWindow(reinterpret_cast<GdkWindow*>(parent),
                            reinterpret_cast<GdkWindow*>(child));
}

// GetTickCount's 32 bits of milliseconds, wrapping the same way.
std::uint32_t GtkToolkit::TickCount() {
  // Callers must compare ticks by unsigned subtraction: from 4294967290 to 5 across the wrap is 11
  // ms.
  return static_cast<std::uint32_t>(g_get_monotonic_time() / 1000);
}

Shell& GtkToolkit::GetShell() { return *shell_; }

Bitmap GtkToolkit::DecodeImage(std::span<const std::uint8_t> data) {
  // The qualifier picks the free function; the bare name would find this method and recurse.
  return gtk::DecodeImage(data);
}

std::optional<std::array<std::uint8_t, 6>> GtkToolkit::AdapterAddress(std::uint8_t lana) {
  return gtk::AdapterAddress(lana);
}

std::unique_ptr<UrlCache> GtkToolkit::OpenUrlCache() {
  return std::make_unique<WebKitUrlCache>(
      webkit_web_context_get_website_data_manager(SharedWebContext()));
}

}  // namespace ui::gtk
