/*
 * Puts a browser peer behind a control and hands its events to the window that hosts it. Calls go
 * down through browser_; events come back through the private BrowserEvents overrides, which run
 * the matching handler under Raise. Reference arguments such as cancel, leave and state carry the
 * handler's decision back to the peer.
 */
#include "ui/browser/web_browser.h"

#include <utility>

#include "ui/toolkit.h"

namespace browser {

WebBrowser::WebBrowser(ui::Control& parent) : ui::Control(parent.Application(), &parent) {
  auto peer = GetToolkit().CreateBrowser(parent.Peer(), *this);
  // Taken before the move, which empties peer; the base class owns the object from then on.
  browser_ = peer.get();
  Attach(std::move(peer), true);
}

void WebBrowser::ExecScript(std::string_view script) {
  auto document = Document();
  if (!document) return;
  auto window = document->ParentWindow();
  if (!window) return;
  window->ExecScript(script, "JavaScript");
}

void WebBrowser::BeforeNavigate2(const std::string& url, bool& cancel) {
  // The lambda is never empty, so an unset handler must be caught here: calling it would throw
  // std::bad_function_call. Without one, cancel keeps the caller's value.
  if (OnBeforeNavigate2) Raise([&] { OnBeforeNavigate2(url, cancel); });
}

void WebBrowser::NavigateComplete2(const Frame& frame, const std::string& url) {
  if (OnNavigateComplete2) Raise([&] { OnNavigateComplete2(frame, url); });
}

void WebBrowser::DocumentComplete(const Frame& frame, const std::string& url) {
  if (OnDocumentComplete) Raise([&] { OnDocumentComplete(frame, url); });
}

void WebBrowser::DownloadComplete() { Raise(OnDownloadComplete); }

void WebBrowser::ProcessGone() { Raise(OnProcessGone); }

void WebBrowser::NavigateError(const std::string& url, bool& cancel) {
  if (OnNavigateError) Raise([&] { OnNavigateError(url, cancel); });
}

void WebBrowser::BeforeUnload(bool& leave) {
  if (OnBeforeUnload) Raise([&] { OnBeforeUnload(leave); });
}

void WebBrowser::NewWindow3(const NewWindowRequest& request) {
  if (OnNewWindow3) Raise([&] { OnNewWindow3(request); });
}

void WebBrowser::FullScreen(bool entering) {
  if (OnFullScreen) Raise([&] { OnFullScreen(entering); });
}

void WebBrowser::MicrophoneRequest(const std::string& host,
                                   std::function<void(bool allowed)> answer) {
  if (!OnMicrophoneRequest) return answer(false);
  Raise([&] { OnMicrophoneRequest(host, std::move(answer)); });
}

void WebBrowser::MicrophoneQuery(const std::string& host, PermissionState& state) {
  // Set first, so the answer is a refusal even when a handler leaves state alone.
  state = PermissionState::Denied;
  if (OnMicrophoneQuery) Raise([&] { OnMicrophoneQuery(host, state); });
}

}  // namespace browser
