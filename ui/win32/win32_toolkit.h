#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "ui/toolkit.h"
#include "ui/win32/hidden_window.h"
#include "ui/win32/win32_shell.h"

namespace ui::win32 {

// Win32 windows, with the WebBrowser ActiveX control for the browser controls.
class Win32Toolkit : public Toolkit {
 public:
  // browserEmulation: the document mode the pages need of the browser control (a value of
  // FEATURE_BROWSER_EMULATION); none leaves the control's own.
  explicit Win32Toolkit(std::optional<std::uint32_t> browserEmulation = std::nullopt)
      : browserEmulation_(browserEmulation) {}
  ~Win32Toolkit() override;
  Win32Toolkit(const Win32Toolkit&) = delete;
  Win32Toolkit& operator=(const Win32Toolkit&) = delete;

  void Initialize() override;
  std::unique_ptr<FormPeer> CreateForm(PeerEvents& events) override;
  std::unique_ptr<WidgetPeer> CreateWidget(WidgetKind kind, WidgetPeer& parent,
                                           PeerEvents& events) override;
  std::unique_ptr<browser::BrowserPeer> CreateBrowser(WidgetPeer& parent,
                                                      browser::BrowserEvents& events) override;
  std::unique_ptr<CheckBoxPeer> CreateCheckBox(WidgetPeer& parent, PeerEvents& events) override;
  std::unique_ptr<ListBoxPeer> CreateListBox(WidgetPeer& parent, PeerEvents& events) override;
  std::unique_ptr<TrayPeer> CreateTrayIcon(TrayEvents& events) override;
  void RunMessageLoop(ApplicationObject& application) override;
  void QuitMessageLoop() override;
  void RunModal(ApplicationObject& application, FormPeer& form) override;
  // Blocks while the menu is open and calls chosen before it returns, at most once, with the row
  // picked.
  void PopupMenu(std::span<const MenuLine> lines, Point at,
                 std::function<void(std::size_t)> chosen) override;
  bool AskYesNo(FormPeer& owner, std::string_view text, std::string_view title) override;
  // Does not come back to the caller: runs teardown, then ends the process with code.
  void ExitProcess(int code, std::function<void()> teardown) override;
  void Post(std::function<void()> task) override;
  void ShowErrorMessage(std::string_view text) override;
  Rect WorkArea() override;
  Rect ScreenRect() override;
  bool IsChild(WindowHandle parent, WindowHandle child) override;
  std::uint32_t TickCount() override;
  // The reference is good for as long as the toolkit lives.
  Shell& GetShell() override { return shell_; }
  Bitmap DecodeImage(std::span<const std::uint8_t> data) override;
  std::optional<std::array<std::uint8_t, 6>> AdapterAddress(std::uint8_t lana) override;
  std::unique_ptr<UrlCache> OpenUrlCache() override;

 private:
  std::optional<std::uint32_t> browserEmulation_;
  bool oleInitialized_ = false;
  Win32Shell shell_;
  // Owns popup menus when no window of ours is active; made on first need.
  std::unique_ptr<HiddenWindow> menuOwner_;
  // Receives a message for each posted task; made on first need.
  std::unique_ptr<HiddenWindow> poster_;
  // Tasks not yet started, oldest first; the handler of poster_ takes one per message.
  std::deque<std::function<void()>> posted_;
};

}  // namespace ui::win32
