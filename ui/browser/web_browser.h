#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/browser/browser_peer.h"
#include "ui/control.h"

namespace browser {

// A window shows its page without the control's border: it places the control this far beyond
// its parent on every side, and the parent clips the border away.
inline constexpr int kBrowserOverhang = 3;

using NavigateEvent = std::function<void(const Frame& pDisp, const std::string& URL)>;
using BeforeNavigateEvent = std::function<void(const std::string& URL, bool& Cancel)>;
using NavigateErrorEvent = std::function<void(const std::string& URL, bool& Cancel)>;
using BeforeUnloadEvent = std::function<void(bool& Leave)>;
using NewWindowEvent = std::function<void(const NewWindowRequest& Request)>;
using FullScreenEvent = std::function<void(bool Entering)>;
using MicrophoneRequestEvent =
    std::function<void(const std::string& Host, std::function<void(bool Allowed)> Answer)>;
using MicrophoneQueryEvent = std::function<void(const std::string& Host, PermissionState& State)>;

// The browser control a window hosts: its operations and its events.
class WebBrowser : public ui::Control, private BrowserEvents {
 public:
  explicit WebBrowser(ui::Control& parent);

  void Navigate(const std::string& url) { browser_->Navigate(url); }
  void Stop() { browser_->Stop(); }
  void Refresh2() { browser_->Refresh2(); }
  bool Busy() const { return browser_->Busy(); }
  std::unique_ptr<HtmlDocument> Document() { return browser_->Document(); }
  std::string CompatModeByName() { return browser_->CompatModeByName(); }
  std::unique_ptr<HtmlStyle> StyleByName(DocumentPart part) { return browser_->StyleByName(part); }
  bool TakeDialogKey(const ui::Message& msg) { return browser_->TakeDialogKey(msg); }
  std::unique_ptr<InPlaceActiveObject> QueryInPlaceActiveObject() {
    return browser_->QueryInPlaceActiveObject();
  }
  void ExitFullScreen() { browser_->ExitFullScreen(); }
  // Runs a script in the window of the current document; nothing happens without one.
  void ExecScript(std::string_view script);

  BeforeNavigateEvent OnBeforeNavigate2;
  NavigateEvent OnNavigateComplete2;
  NavigateEvent OnDocumentComplete;
  ui::NotifyEvent OnDownloadComplete;
  ui::NotifyEvent OnProcessGone;
  NavigateErrorEvent OnNavigateError;
  BeforeUnloadEvent OnBeforeUnload;
  NewWindowEvent OnNewWindow3;
  FullScreenEvent OnFullScreen;
  // Without a handler the page is refused the microphone, and told so.
  MicrophoneRequestEvent OnMicrophoneRequest;
  MicrophoneQueryEvent OnMicrophoneQuery;

 private:
  void BeforeNavigate2(const std::string& url, bool& cancel) override;
  void NavigateComplete2(const Frame& frame, const std::string& url) override;
  void DocumentComplete(const Frame& frame, const std::string& url) override;
  void DownloadComplete() override;
  void ProcessGone() override;
  void NavigateError(const std::string& url, bool& cancel) override;
  void BeforeUnload(bool& leave) override;
  void NewWindow3(const NewWindowRequest& request) override;
  void FullScreen(bool entering) override;
  void MicrophoneRequest(const std::string& host,
                         std::function<void(bool allowed)> answer) override;
  void MicrophoneQuery(const std::string& host, PermissionState& state) override;

  BrowserPeer* browser_;
};

}  // namespace browser
