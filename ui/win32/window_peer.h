#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ui/peer.h"

namespace ui::win32 {

// Repaints that part of the client area later, with the child windows over it, without erasing
// it first.
void InvalidateArea(HWND window, const Rect& area);
// Keeps the pointer's messages coming to window until released.
void CaptureMouse(HWND window, bool captured);

// One control as a window of its own. The peer is found from its window through a window
// property, so windows of other code (the browser's) are never mistaken for ours.
class WindowPeer : public virtual WidgetPeer {
 public:
  // Takes ownership of window, and is found from it.
  explicit WindowPeer(HWND window);
  ~WindowPeer() override;
  WindowPeer(const WindowPeer&) = delete;
  WindowPeer& operator=(const WindowPeer&) = delete;

  void SetBounds(const Rect& bounds) override;
  Rect Bounds() const override { return bounds_; }
  void SetVisible(bool visible) override;
  void SetText(std::string_view text) override;
  std::string Text() const override;
  void SetColor(Color /*color*/) override {}
  void SetFocus() override { ::SetFocus(window_); }
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(window_); }
  void Invalidate(const Rect& area) override { InvalidateArea(window_, area); }
  void Update() override { UpdateWindow(window_); }
  void SetMouseCapture(bool captured) override { CaptureMouse(window_, captured); }
  void SetFont(const Font& font) override;
  void SetTabOrder(std::span<WidgetPeer* const> children) override;

  HWND Window() const { return window_; }
  // A notification the control sent its parent through WM_COMMAND.
  virtual void Notified(WORD /*code*/) {}

  static WindowPeer* FromWindow(HWND window);

 protected:
  // A control whose own code makes and destroys its window (an ActiveX control): the window is
  // attached once it exists, and is never taken for one of ours.
  WindowPeer() = default;
  void AttachForeignWindow(HWND window) { window_ = window; }
  void SetStoredBounds(const Rect& bounds) { bounds_ = bounds; }

 private:
  HWND window_ = nullptr;
  bool owned_ = false;
  Rect bounds_;
  // The control only borrows the font it is given: it lives as long as the window.
  HFONT font_ = nullptr;
};

// A push button, or another kind of BUTTON by its style: reports its clicks.
class ButtonPeer : public WindowPeer {
 public:
  ButtonPeer(HWND parent, PeerEvents& events, DWORD style = BS_PUSHBUTTON);
  void Notified(WORD code) override;

 private:
  PeerEvents& events_;
};

// A child window of a system class (STATIC, EDIT, BUTTON) or of ours; throws when the system
// refuses to create it.
HWND CreateChildWindow(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent);

COLORREF ToColorRef(Color color);

}  // namespace ui::win32
