#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "ui/browser/browser_peer.h"
#include "ui/gtk/gtk_widget_peer.h"
#include "ui/gtk/html_document.h"
#include "ui/gtk/page_permissions.h"
#include "ui/gtk/page_scripts.h"

namespace ui::gtk {

// A WebKit view behind the browser contract. The view sits in a windowed layout, so every
// window of the page is a descendant of the control's handle.
class WebKitBrowserPeer : public GtkWidgetPeer, public browser::BrowserPeer, public DocumentView {
 public:
  WebKitBrowserPeer(GtkWidgetPeer& parent, browser::BrowserEvents& events,
                    WebKitWebContext* context, WebKitWebView* relatedView);
  ~WebKitBrowserPeer() override;

  void SetBounds(const Rect& bounds) override;
  void SetVisible(bool visible) override;
  void Navigate(const std::string& url) override;
  void Stop() override;
  void Refresh2() override { webkit_web_view_reload(view_); }
  bool Busy() const override;
  std::unique_ptr<browser::HtmlDocument> Document() override;
  std::string CompatModeByName() override;
  std::unique_ptr<browser::HtmlStyle> StyleByName(browser::DocumentPart part) override;
  bool TakeDialogKey(const ui::Message& msg) override;
  // WebKit has no such object: its accelerators work on the keys it is given.
  std::unique_ptr<browser::InPlaceActiveObject> QueryInPlaceActiveObject() override {
    return nullptr;
  }
  void ExitFullScreen() override;

  void Evaluate(const std::string& script) override;
  const TopDocumentState& State() const override { return state_; }
  WebKitWebView* View() const { return view_; }

 protected:
  GtkWidget* FocusWidget() const override { return GTK_WIDGET(view_); }

 private:
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void OnTitleChanged(WebKitWebView* view, GParamSpec*, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                               gpointer self);
  static void OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                  gpointer self);
  static gboolean OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
  static gboolean OnPlayerInput(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnEnterFullScreen(WebKitWebView* view, gpointer self);
  static gboolean OnLeaveFullScreen(WebKitWebView*, gpointer self);
  static void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result,
                              gpointer self);
  static gboolean OnIdle(gpointer self);

  void Start(const std::string& url);
  void Defer(std::function<void()> operation);
  void RunDeferred();
  void BlankSettled();
  // The top document has run the scripts written into it.
  void DocumentSettled();
  gboolean DecideResponse(WebKitResponsePolicyDecision* decision);
  void UnfullscreenWindow();
  // Raises NavigateError; true when the window takes the place of the engine's error page.
  bool RaiseNavigateError(const char* uri);

  browser::BrowserEvents& events_;
  WebKitWebView* view_;
  std::optional<PagePermissions> permissions_;
  bool fullScreen_ = false;
  WebKitUserContentManager* content_;
  PageScripts scripts_;
  TopDocumentState state_;
  bool loadCommitted_ = false;
  // Inside a handler of an engine signal that must return before the view loads anew.
  int inSignal_ = 0;
  bool blankInFlight_ = false;
  bool blankCommitted_ = false;
  std::deque<std::function<void()>> deferred_;
  guint idleSource_ = 0;
  // Clicks, taps and key presses the view has been given, and the one that last asked for a window.
  unsigned gestures_ = 0;
  unsigned gestureWithWindow_ = 0;
};

}  // namespace ui::gtk
