/*
 * Connects two signals of a web view to the browser events for as long as the object lives. A
 * permission request may be answered later, through a callback that keeps it alive; a state query
 * is answered before its handler returns. Both handlers identify the page by its host, and return
 * FALSE to leave the matter to WebKit.
 */
#include "ui/gtk/page_permissions.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui::gtk {

namespace {

// The host of the view's page: what the player is asked about, whichever frame asks.
std::string PageHost(WebKitWebView* view) {
  // Empty when the view has no address, or one that does not parse or has no host, as with
  // about:blank.
  const char* uri = webkit_web_view_get_uri(view);
  if (uri == nullptr) return "";
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  if (parsed == nullptr) return "";
  const char* host = g_uri_get_host(parsed);
  // Copied before the unref, since host points into parsed.
  std::string result = host != nullptr ? host : "";
  g_uri_unref(parsed);
  return result;
}

bool IsMicrophoneAlone(WebKitPermissionRequest* request) {
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return false;
  auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
  // A request for microphone and camera together fails here, so OnRequest leaves it to WebKit.
  return webkit_user_media_permission_is_for_audio_device(media) != FALSE &&
         webkit_user_media_permission_is_for_video_device(media) == FALSE &&
         webkit_user_media_permission_is_for_display_device(media) == FALSE;
}

WebKitPermissionState ToWebKit(browser::PermissionState state) {
  switch (state) {
    case browser::PermissionState::Granted:
      return WEBKIT_PERMISSION_STATE_GRANTED;
    case browser::PermissionState::Denied:
      return WEBKIT_PERMISSION_STATE_DENIED;
    case browser::PermissionState::Prompt:
      break;
  }
  return WEBKIT_PERMISSION_STATE_PROMPT;
}

}  // namespace

PagePermissions::PagePermissions(WebKitWebView* view, browser::BrowserEvents& events)
    : view_(view), events_(events) {
  g_signal_connect(view_, "permission-request", G_CALLBACK(OnRequest), this);
  g_signal_connect(view_, "query-permission-state", G_CALLBACK(OnQuery), this);
}

// The handlers hold a bare this, and view_ is not referenced: the view must still exist here.
PagePermissions::~PagePermissions() { g_signal_handlers_disconnect_by_data(view_, this); }

// The answer may come after the view has moved on: the engine then drops it.
gboolean PagePermissions::OnRequest(WebKitWebView* view, WebKitPermissionRequest* request,
                                    gpointer self) {
  if (!IsMicrophoneAlone(request)) return FALSE;
  // Shared, as std::function must be copyable: the last copy of the callback to go releases the
  // request.
  std::shared_ptr<WebKitPermissionRequest> held(WEBKIT_PERMISSION_REQUEST(g_object_ref(request)),
                                                g_object_unref);
  static_cast<PagePermissions*>(self)->events_.MicrophoneRequest(
      PageHost(view), [held](bool allowed) {
        if (allowed) {
          webkit_permission_request_allow(held.get());
        } else {
          webkit_permission_request_deny(held.get());
        }
      });
  return TRUE;
}

gboolean PagePermissions::OnQuery(WebKitWebView* view, WebKitPermissionStateQuery* query,
                                  gpointer self) {
  const std::string_view name = webkit_permission_state_query_get_name(query);
  // Stands for notifications, geolocation and camera; for the microphone it is only the starting
  // value handed to MicrophoneQuery.
  auto state = browser::PermissionState::Denied;
  if (name == "microphone") {
    static_cast<PagePermissions*>(self)->events_.MicrophoneQuery(PageHost(view), state);
  } else if (name != "notifications" && name != "geolocation" && name != "camera") {
    return FALSE;
  }
  webkit_permission_state_query_finish(query, ToWebKit(state));
  return TRUE;
}

}  // namespace ui::gtk
