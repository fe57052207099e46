#pragma once

#include <windows.h>

#include <functional>

namespace ui::win32 {

// A top-level window that is never shown: it owns menus and receives the shell's messages
// (broadcasts included, which message-only windows miss). What the handler does not take
// goes to the default procedure.
class HiddenWindow {
 public:
  // True when the message was handled; result is then the answer.
  using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

  explicit HiddenWindow(Handler handler);
  ~HiddenWindow();
  HiddenWindow(const HiddenWindow&) = delete;
  HiddenWindow& operator=(const HiddenWindow&) = delete;

  HWND Window() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Handler handler_;
  HWND window_;
};

}  // namespace ui::win32
