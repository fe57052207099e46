#pragma once

#include <windows.h>

#include <exdisp.h>

#include <memory>

#include "ui/browser/browser_peer.h"
#include "ui/win32/browser_event_sink.h"
#include "ui/win32/com_ptr.h"
#include "ui/win32/control_access.h"
#include "ui/win32/ole_site.h"
#include "ui/win32/window_peer.h"

namespace ui::win32 {

// The WebBrowser ActiveX control, in-place active in its parent's window and hosted by our own
// site. Its handle is the control's own window, so every window of the page descends from it.
// Throws when the control is not available or its events cannot be connected: a window
// whose browser never reports anything could never hand over or adjust a page.
class WebBrowserPeer : public WindowPeer, public browser::BrowserPeer {
 public:
  WebBrowserPeer(HWND parent, browser::BrowserEvents& events,
                 std::unique_ptr<ControlAccess> access = std::make_unique<ControlAccess>());
  ~WebBrowserPeer() override;
  WebBrowserPeer(const WebBrowserPeer&) = delete;
  WebBrowserPeer& operator=(const WebBrowserPeer&) = delete;

  void SetBounds(const Rect& bounds) override;
  void SetVisible(bool visible) override;
  // The control has no caption.
  void SetText(std::string_view /*text*/) override {}
  std::string Text() const override { return {}; }
  void SetFocus() override;
  // The page chooses its own fonts.
  void SetFont(const Font& /*font*/) override {}
  // The page has no controls of ours.
  void SetTabOrder(std::span<WidgetPeer* const> /*children*/) override {}

  void Navigate(const std::string& url) override;
  void Stop() override { browser_->Stop(); }
  void Refresh2() override;
  bool Busy() const override;
  std::unique_ptr<browser::HtmlDocument> Document() override;
  std::string CompatModeByName() override;
  std::unique_ptr<browser::HtmlStyle> StyleByName(browser::DocumentPart part) override;
  bool TakeDialogKey(const Message& msg) override;
  std::unique_ptr<browser::InPlaceActiveObject> QueryInPlaceActiveObject() override;
  // The control keeps a page's fullscreen inside its own window and ends it itself.
  void ExitFullScreen() override {}

 private:
  RECT Position() const;
  void ConnectEvents(browser::BrowserEvents& events);

  HWND parent_;
  std::unique_ptr<ControlAccess> access_;
  ComPtr<IOleObject> control_;
  ComPtr<IWebBrowser2> browser_;
  ComPtr<OleSite> site_;
  ComPtr<BrowserEventSink> sink_;
  ComPtr<IConnectionPoint> events_;
  DWORD cookie_ = 0;
};

}  // namespace ui::win32
