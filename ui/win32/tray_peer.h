#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/tray.h"
#include "ui/win32/hidden_window.h"

namespace ui::win32 {

// Our icon in the notification area (Shell_NotifyIconW): the shell tells a hidden window of
// its own about clicks on it, and about the taskbar coming back, which forgets the icons.
class NotifyIconPeer : public TrayPeer {
 public:
  static constexpr UINT kIconId = 1;
  static constexpr UINT kCallbackMessage = WM_APP + 1;

  explicit NotifyIconPeer(TrayEvents& events);
  ~NotifyIconPeer() override;
  NotifyIconPeer(const NotifyIconPeer&) = delete;
  NotifyIconPeer& operator=(const NotifyIconPeer&) = delete;

  void SetIcon(const Bitmap& icon) override;
  void SetHint(std::string_view hint) override;
  void SetMenu(std::span<const MenuLine> lines) override;
  void SetVisible(bool visible) override;
  // The taskbar's notification area: always there, and re-adds icons when it restarts.
  bool HasNotificationArea() const override { return true; }

  HWND Window() const { return window_.Window(); }

 private:
  bool HandleMessage(UINT message, LPARAM lParam);
  // NIM_ADD, NIM_MODIFY or NIM_DELETE with what the icon is now.
  void Notify(DWORD action);
  void OpenMenu();

  TrayEvents& events_;
  UINT taskbarCreated_;
  HiddenWindow window_;
  HICON icon_ = nullptr;
  std::wstring hint_;
  std::vector<MenuLine> menu_;
  bool visible_ = false;
};

}  // namespace ui::win32
