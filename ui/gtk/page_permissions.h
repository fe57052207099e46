#pragma once

#include <webkit2/webkit2.h>

#include "ui/browser/browser_peer.h"

namespace ui::gtk {

// A view's permission requests and queries. The microphone alone goes to the window (a game's
// voice chat); every other request is left to the engine, which refuses it at once (pointer
// lock aside). Queries get what a request would get: WebKit's own answer for notifications
// stays "prompt" after it has refused one.
class PagePermissions {
 public:
  PagePermissions(WebKitWebView* view, browser::BrowserEvents& events);
  ~PagePermissions();
  PagePermissions(const PagePermissions&) = delete;
  PagePermissions& operator=(const PagePermissions&) = delete;

 private:
  static gboolean OnRequest(WebKitWebView* view, WebKitPermissionRequest* request, gpointer self);
  static gboolean OnQuery(WebKitWebView* view, WebKitPermissionStateQuery* query, gpointer self);

  WebKitWebView* view_;
  browser::BrowserEvents& events_;
};

}  // namespace ui::gtk
