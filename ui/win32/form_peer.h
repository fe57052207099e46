#pragma once

#include "ui/win32/container_peer.h"

namespace ui::win32 {

// A top-level window. Its bounds' size is its client area's; their place is the client area's
// on the screen, or the outer frame's for a dialog. The frame is added when the window is placed.
class Win32FormPeer : public ContainerPeer, public FormPeer {
 public:
  explicit Win32FormPeer(PeerEvents& events);

  void SetBounds(const Rect& bounds) override;
  void SetMinimumSize(int width, int height) override;
  void SetBorderless(bool borderless) override;
  void SetColorKey(std::optional<Color> key) override;
  void DefaultWindowProc(WindowMessage& message) override;
  void BeginMoveDrag() override;
  void Minimize() override { ShowWindow(Window(), SW_MINIMIZE); }
  void Repaint() override;
  void SetDialogFrame(FormPeer& owner) override;
  void SetBusyCursor(bool busy) override;
  void SetOwnTaskbarButton() override;

 protected:
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // The window rectangle around a client rectangle.
  RECT Framed(const RECT& client) const;
  // WM_ACTIVATE; true when it was handled here.
  bool Activated(bool active, bool minimized);

  SIZE minimum_{};
  // A dialog is placed by its outer frame, other forms by their client area.
  bool dialogFrame_ = false;
  bool busy_ = false;
  HWND lastFocus_ = nullptr;
};

}  // namespace ui::win32
