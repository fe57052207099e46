#pragma once

#include <memory>

#include "ui/toolkit.h"
#include "ui/win32/win32_shell.h"

namespace ui::win32 {

// Win32 windows, with the WebBrowser ActiveX control for the browser controls.
class Win32Toolkit : public Toolkit {
 public:
  Win32Toolkit() = default;
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

  void Initialize() override;
  std::unique_ptr<FormPeer> CreateForm(PeerEvents& events) override;
  std::unique_ptr<WidgetPeer> CreateWidget(WidgetKind kind, WidgetPeer& parent,
                                           PeerEvents& events) override;
  std::unique_ptr<browser::BrowserPeer> CreateBrowser(WidgetPeer& parent,
                                                      browser::BrowserEvents& events) override;
  void RunMessageLoop(ApplicationObject& application) override;
  void QuitMessageLoop() override;
  void ShowErrorMessage(std::string_view text) override;
  Rect WorkArea() override;
  Rect ScreenRect() override;
  bool IsChild(WindowHandle parent, WindowHandle child) override;
  bool IsKeyDown(int virtualKey) override;
  Shell& GetShell() override { return shell_; }
  Bitmap DecodeImage(std::span<const std::uint8_t> data) override;
  std::optional<std::array<std::uint8_t, 6>> AdapterAddress(std::uint8_t lana) override;

 private:
  bool oleInitialized_ = false;
  Win32Shell shell_;
};

}  // namespace ui::win32
