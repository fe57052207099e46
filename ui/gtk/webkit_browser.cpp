#include "ui/gtk/webkit_browser.h"

#include "ui/gtk/control_rules.h"
#include "ui/gtk/dispatched_event.h"
#include "ui/gtk/event_translation.h"
#include "ui/gtk/full_screen.h"
#include "ui/gtk/script_dialog.h"

#include <sstream>
#include <string_view>

namespace ui::gtk {

namespace {

// Our own script runs in a world of its own, so pages can neither see nor forge its messages.
constexpr const char* kWorld = "veshara";
constexpr const char* kChannel = "veshara";

// Reports each frame's commit and load (the view reports only the top document's) and the
// facts about the top document that are read synchronously. The view's own title property
// lags behind the load events, so the title comes from here too. A frame may finish before the
// top document does, so its facts are sent once parsed; with no frame yet, a moment later,
// after a `load` that may follow at once and must not wait for the message.
constexpr const char* kFrameReporter = R"JS((function () {
  const isTop = window === window.top;
  const post = (type, extra) => window.webkit.messageHandlers.veshara.postMessage(
      [type, isTop ? '1' : '0', location.href].concat(extra || []).join('\n'));
  const state = () => post('state', [document.compatMode, document.body ? '1' : '0',
                                     document.documentElement ? '1' : '0', document.title]);
  if (!isTop) post('commit');
  document.addEventListener('DOMContentLoaded', () => {
    if (isTop) window.length > 0 ? state() : setTimeout(state);
  });
  window.addEventListener('load', () => { if (isTop) state(); else post('load'); });
})();)JS";

// A load that ended without a page: not one stopped or replaced by another, refused at the
// hand-over, or taken over by a plug-in.
bool IsPageFailure(const GError* error) {
  if (error == nullptr) return false;
  return !g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) &&
         !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) &&
         !g_error_matches(error, WEBKIT_POLICY_ERROR,
                          WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) &&
         !g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD);
}

// An error status with nothing to show: the page that should come could not be had.
bool IsEmptyErrorAnswer(WebKitURIResponse* response) {
  if (webkit_uri_response_get_status_code(response) < 400) return false;
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  return headers != nullptr &&
         soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
         soup_message_headers_get_content_length(headers) == 0;
}

// Addresses typed without a scheme are web addresses, as in any browser's address box.
std::string WithScheme(const std::string& url) {
  if (g_uri_peek_scheme(url.c_str()) != nullptr) return url;
  return "http://" + url;
}

}  // namespace

WebKitBrowserPeer::WebKitBrowserPeer(GtkWidgetPeer& parent, browser::BrowserEvents& events,
                                     WebKitWebContext* context, WebKitWebView* relatedView)
    : GtkWidgetPeer(gtk_layout_new(nullptr, nullptr), &parent, nullptr),
      events_(events),
      content_(webkit_user_content_manager_new()),
      scripts_(content_, kWorld, [this] { DocumentSettled(); }) {
  webkit_user_content_manager_register_script_message_handler_in_world(content_, kChannel, kWorld);
  WebKitUserScript* script = webkit_user_script_new_for_world(
      kFrameReporter, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, script);
  webkit_user_script_unref(script);
  g_signal_connect(content_, "script-message-received::veshara", G_CALLBACK(OnScriptMessage), this);

  // A related view shares its web process: one engine process serves every window. Each view
  // has the control's rules for its pages (sound without a click, a hidden page's timers at
  // their pace), from its first page on.
  WebKitSettings* settings = NewControlSettings();
  WebKitWebsitePolicies* policies = NewControlWebsitePolicies();
  view_ = WEBKIT_WEB_VIEW(
      relatedView != nullptr
          ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", relatedView, "user-content-manager",
                         content_, "settings", settings, "website-policies", policies, nullptr)
          : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                         content_, "settings", settings, "website-policies", policies, nullptr));
  g_object_unref(policies);
  g_object_unref(settings);
  permissions_.emplace(view_, events_);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(view_, "notify::title", G_CALLBACK(OnTitleChanged), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnProcessTerminated), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(OnScriptDialog), this);
  g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(OnPlayerInput), this);
  g_signal_connect(view_, "key-press-event", G_CALLBACK(OnPlayerInput), this);
  g_signal_connect(view_, "touch-event", G_CALLBACK(OnPlayerInput), this);
  g_signal_connect(view_, "enter-fullscreen", G_CALLBACK(OnEnterFullScreen), this);
  g_signal_connect(view_, "leave-fullscreen", G_CALLBACK(OnLeaveFullScreen), this);
  // A box between frame and view: a layout maps every child it has, one hidden from the
  // player too (see SetVisible).
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(view_), TRUE, TRUE, 0);
  gtk_layout_put(GTK_LAYOUT(Widget()), box, 0, 0);
  gtk_widget_show_all(box);
  // The view fills the frame it is placed in (see SetBounds) and paints all of it.
  MarkOpaque(GTK_WIDGET(view_));
}

WebKitBrowserPeer::~WebKitBrowserPeer() {
  if (idleSource_ != 0) g_source_remove(idleSource_);
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(content_, this);
  g_object_unref(content_);
}

// Hidden, the page keeps its size, as the control's page does: engines size themselves from
// the window when they start, and a hidden GTK widget has none. The view stays shown, so it is
// laid out with the window, but it is not mapped.
void WebKitBrowserPeer::SetBounds(const Rect& bounds) {
  GtkWidgetPeer::SetBounds(bounds);
  GtkWidget* view = GTK_WIDGET(view_);
  gtk_widget_set_size_request(view, std::max(bounds.width, 0), std::max(bounds.height, 0));
  // A hidden window lays nothing out anew: once it has been laid out (realised), the view is
  // given its size here.
  GtkWidget* window = gtk_widget_get_toplevel(view);
  if (gtk_widget_get_realized(window) && !gtk_widget_get_visible(window)) {
    GtkAllocation allocation{0, 0, std::max(bounds.width, 1), std::max(bounds.height, 1)};
    gtk_widget_get_preferred_size(view, nullptr, nullptr);
    gtk_widget_size_allocate(view, &allocation);
  }
}

// A hidden control takes no keys.
void WebKitBrowserPeer::SetVisible(bool visible) {
  gtk_widget_set_can_focus(GTK_WIDGET(view_), visible);
  gtk_widget_set_child_visible(GTK_WIDGET(view_), visible);
  GtkWidgetPeer::SetVisible(true);
}

// A navigation asked for inside BeforeNavigate2 waits until the handler has returned, and
// one asked for while the blank page is on its way waits for it: the blank page is local and
// commits at once, and the page that follows must not cancel it before it shows, nor overtake
// the scripts written into it on its commit (they are sent once it asks for them).
void WebKitBrowserPeer::Navigate(const std::string& url) {
  if (inSignal_ > 0 || blankInFlight_) {
    Defer([this, url] { Start(url); });
  } else {
    Start(url);
  }
}

void WebKitBrowserPeer::Start(const std::string& url) {
  const std::string address = WithScheme(url);
  if (address == browser::kBlankPage) {
    blankInFlight_ = true;
    blankCommitted_ = false;
  }
  webkit_web_view_load_uri(view_, address.c_str());
}

void WebKitBrowserPeer::Stop() {
  if (inSignal_ > 0) {
    Defer([this] { webkit_web_view_stop_loading(view_); });
    return;
  }
  deferred_.clear();
  blankInFlight_ = false;
  blankCommitted_ = false;
  webkit_web_view_stop_loading(view_);
}

bool WebKitBrowserPeer::Busy() const {
  return webkit_web_view_is_loading(view_) || blankInFlight_ || !deferred_.empty();
}

std::unique_ptr<browser::HtmlDocument> WebKitBrowserPeer::Document() {
  if (!state_.committed) return nullptr;
  return std::make_unique<WebKitDocument>(*this);
}

std::string WebKitBrowserPeer::CompatModeByName() {
  if (!state_.committed) throw browser::AutomationError("The browser has no document.");
  return state_.compatMode;
}

std::unique_ptr<browser::HtmlStyle> WebKitBrowserPeer::StyleByName(browser::DocumentPart part) {
  if (!state_.committed) throw browser::AutomationError("The browser has no document.");
  if (part == browser::DocumentPart::DocumentElement) {
    if (!state_.hasDocumentElement) return nullptr;
    return std::make_unique<WebKitStyle>(*this, "document.documentElement");
  }
  if (!state_.hasBody) return nullptr;
  return std::make_unique<WebKitStyle>(*this, "document.body");
}

// A key for the view or a window inside it goes there, as the dialog manager would dispatch it,
// however the application's filter ends.
bool WebKitBrowserPeer::TakeDialogKey(const ui::Message& msg) {
  switch (msg.message) {
    case kWmKeyDown:
    case kWmKeyUp:
    case kWmSysKeyDown:
    case kWmSysKeyUp:
      break;
    default:
      return false;
  }
  auto* self = reinterpret_cast<GdkWindow*>(Handle());
  auto* target = reinterpret_cast<GdkWindow*>(msg.hwnd);
  if (self == nullptr || (target != self && !IsDescendantWindow(self, target))) return false;
  DispatchedEvent::TakeCurrent();
  return true;
}

void WebKitBrowserPeer::Evaluate(const std::string& script) { scripts_.Run(script); }

void WebKitBrowserPeer::Defer(std::function<void()> operation) {
  deferred_.push_back(std::move(operation));
  if (inSignal_ > 0 && idleSource_ == 0) idleSource_ = g_idle_add(OnIdle, this);
}

void WebKitBrowserPeer::RunDeferred() {
  while (!deferred_.empty() && inSignal_ == 0 && !blankInFlight_) {
    auto operation = std::move(deferred_.front());
    deferred_.pop_front();
    operation();
  }
}

gboolean WebKitBrowserPeer::OnIdle(gpointer self) {
  auto* peer = static_cast<WebKitBrowserPeer*>(self);
  peer->idleSource_ = 0;
  peer->RunDeferred();
  return G_SOURCE_REMOVE;
}

void WebKitBrowserPeer::BlankSettled() {
  blankInFlight_ = false;
  blankCommitted_ = false;
  RunDeferred();
}

void WebKitBrowserPeer::DocumentSettled() {
  if (blankInFlight_ && blankCommitted_) BlankSettled();
}

gboolean WebKitBrowserPeer::OnDecidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer self) {
  auto* peer = static_cast<WebKitBrowserPeer*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    return peer->DecideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  bool cancel = false;
  ++peer->inSignal_;
  peer->events_.BeforeNavigate2(uri != nullptr ? uri : "", cancel);
  --peer->inSignal_;
  if (!cancel) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void WebKitBrowserPeer::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* peer = static_cast<WebKitBrowserPeer*>(self);
  const char* raw = webkit_web_view_get_uri(view);
  const std::string uri = raw != nullptr ? raw : "";
  switch (event) {
    case WEBKIT_LOAD_STARTED:
      peer->loadCommitted_ = false;
      break;
    case WEBKIT_LOAD_COMMITTED:
      peer->loadCommitted_ = true;
      peer->state_ = TopDocumentState{.committed = true};
      peer->scripts_.DocumentGone();
      peer->events_.NavigateComplete2(browser::Frame{true}, uri);
      if (peer->blankInFlight_ && uri == browser::kBlankPage) peer->blankCommitted_ = true;
      break;
    case WEBKIT_LOAD_FINISHED:
      peer->events_.DownloadComplete();
      if (peer->loadCommitted_) peer->events_.DocumentComplete(browser::Frame{true}, uri);
      break;
    case WEBKIT_LOAD_REDIRECTED:
      break;
  }
}

// A title that a script sets after the load reaches us only this way.
void WebKitBrowserPeer::OnTitleChanged(WebKitWebView* view, GParamSpec* /*property*/,
                                       gpointer self) {
  const char* title = webkit_web_view_get_title(view);
  if (title != nullptr) static_cast<WebKitBrowserPeer*>(self)->state_.title = title;
}

gboolean WebKitBrowserPeer::DecideResponse(WebKitResponsePolicyDecision* decision) {
  if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return FALSE;
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
  if (!IsEmptyErrorAnswer(response)) return FALSE;
  if (!RaiseNavigateError(webkit_uri_response_get_uri(response))) return FALSE;
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  return TRUE;
}

bool WebKitBrowserPeer::RaiseNavigateError(const char* uri) {
  bool cancel = false;
  ++inSignal_;
  events_.NavigateError(uri != nullptr ? uri : "", cancel);
  --inSignal_;
  return cancel;
}

gboolean WebKitBrowserPeer::OnLoadFailed(WebKitWebView* /*view*/, WebKitLoadEvent /*event*/,
                                         gchar* uri, GError* error, gpointer self) {
  auto* peer = static_cast<WebKitBrowserPeer*>(self);
  if (peer->blankInFlight_ && uri != nullptr && std::string_view(uri) == browser::kBlankPage) {
    peer->BlankSettled();
    return FALSE;
  }
  if (!IsPageFailure(error)) return FALSE;
  return peer->RaiseNavigateError(uri) ? TRUE : FALSE;
}

void WebKitBrowserPeer::UnfullscreenWindow() {
  GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view_));
  if (GTK_IS_WINDOW(window)) gtk_window_unfullscreen(GTK_WINDOW(window));
}

// A new web process starts with the next load; until then the view shows nothing, and what
// was waiting for the old one never comes: nor does the end of its page's fullscreen.
void WebKitBrowserPeer::OnProcessTerminated(WebKitWebView* /*view*/,
                                            WebKitWebProcessTerminationReason reason,
                                            gpointer self) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  auto* peer = static_cast<WebKitBrowserPeer*>(self);
  peer->deferred_.clear();
  peer->blankInFlight_ = false;
  peer->blankCommitted_ = false;
  peer->loadCommitted_ = false;
  peer->state_ = TopDocumentState{};
  peer->scripts_.DocumentGone();
  ++peer->inSignal_;
  if (peer->fullScreen_) {
    peer->fullScreen_ = false;
    peer->UnfullscreenWindow();
    peer->events_.FullScreen(false);
  }
  peer->events_.ProcessGone();
  --peer->inSignal_;
}

gboolean WebKitBrowserPeer::OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog,
                                           gpointer self) {
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    bool leave = false;
    static_cast<WebKitBrowserPeer*>(self)->events_.BeforeUnload(leave);
    if (!leave) return FALSE;
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    return TRUE;
  }
  return ShowCappedScriptDialog(view, dialog) ? TRUE : FALSE;
}

// The engine reports every window a page asks for with the player's gesture as such, however
// many one click asks for; the count of the view's clicks, taps and keys tells the first apart. No
// view is made: the page stays where it is.
GtkWidget* WebKitBrowserPeer::OnCreate(WebKitWebView* /*view*/, WebKitNavigationAction* action,
                                       gpointer self) {
  auto* peer = static_cast<WebKitBrowserPeer*>(self);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  browser::NewWindowRequest request{
      .url = uri != nullptr ? uri : "",
      .userGesture = webkit_navigation_action_is_user_gesture(action) != FALSE};
  if (request.userGesture) {
    request.firstOfGesture = peer->gestureWithWindow_ != peer->gestures_;
    peer->gestureWithWindow_ = peer->gestures_;
  }
  ++peer->inSignal_;
  peer->events_.NewWindow3(request);
  --peer->inSignal_;
  return nullptr;
}

// The engine then makes the view's window cover its monitor.
gboolean WebKitBrowserPeer::OnEnterFullScreen(WebKitWebView* /*view*/, gpointer self) {
  auto* peer = static_cast<WebKitBrowserPeer*>(self);
  peer->fullScreen_ = true;
  peer->events_.FullScreen(true);
  return FALSE;
}

gboolean WebKitBrowserPeer::OnLeaveFullScreen(WebKitWebView* /*view*/, gpointer self) {
  auto* peer = static_cast<WebKitBrowserPeer*>(self);
  peer->fullScreen_ = false;
  peer->events_.FullScreen(false);
  return FALSE;
}

// As the page itself would, and the engine then leaves it the way it entered. The window
// leaves it at once: the window manager must give the window its own size back before a hide
// that may follow, which it does not do for a hidden window.
void WebKitBrowserPeer::ExitFullScreen() {
  if (!fullScreen_) return;
  UnfullscreenWindow();
  Evaluate("document.exitFullscreen()");
}

// A tap reaches the view as touches, not as a press: a touch counts once, as it begins. A page
// may ask for the whole screen only on such a gesture. Where the window system cannot make the
// window cover its monitor the engine offers no fullscreen, and the page's request fails
// instead of being told it succeeded; the offer is brought up to date before the engine has
// the gesture.
gboolean WebKitBrowserPeer::OnPlayerInput(GtkWidget* view, GdkEvent* event, gpointer self) {
  const bool touchGoesOn = event->type == GDK_TOUCH_UPDATE || event->type == GDK_TOUCH_END ||
                           event->type == GDK_TOUCH_CANCEL;
  if (touchGoesOn) return FALSE;
  ++static_cast<WebKitBrowserPeer*>(self)->gestures_;
  WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
  const gboolean offered = CanCoverMonitor(gtk_widget_get_toplevel(view)) ? TRUE : FALSE;
  if (webkit_settings_get_enable_fullscreen(settings) != offered) {
    webkit_settings_set_enable_fullscreen(settings, offered);
  }
  return FALSE;
}

void WebKitBrowserPeer::OnScriptMessage(WebKitUserContentManager* /*manager*/,
                                        WebKitJavascriptResult* result, gpointer self) {
  auto* peer = static_cast<WebKitBrowserPeer*>(self);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (!jsc_value_is_string(value)) return;
  char* text = jsc_value_to_string(value);
  std::istringstream lines(text);
  g_free(text);
  std::string type, top, url;
  std::getline(lines, type);
  std::getline(lines, top);
  std::getline(lines, url);
  if (type == "state" && top == "1") {
    TopDocumentState& state = peer->state_;
    std::string body, root;
    std::getline(lines, state.compatMode);
    std::getline(lines, body);
    std::getline(lines, root);
    std::getline(lines, state.title);
    state.hasBody = body == "1";
    state.hasDocumentElement = root == "1";
  } else if (type == "commit" && top == "0") {
    peer->events_.NavigateComplete2(browser::Frame{false}, url);
  } else if (type == "load" && top == "0") {
    peer->events_.DocumentComplete(browser::Frame{false}, url);
  }
}

}  // namespace ui::gtk
