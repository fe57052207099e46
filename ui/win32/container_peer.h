#pragma once

#include "ui/win32/window_peer.h"

namespace ui::win32 {

inline constexpr const wchar_t* kFormClass = L"VesharaWEB.Form";
inline constexpr const wchar_t* kPanelClass = L"VesharaWEB.Panel";

// A window of our own classes, the panels and forms: it paints its colour and passes the
// notifications of the controls on it to their peers.
class ContainerPeer : public WindowPeer {
 public:
  explicit ContainerPeer(HWND window) : WindowPeer(window) {}
  ~ContainerPeer() override;

  void SetColor(Color color) override;

  static void RegisterClasses();

 protected:
  // True when the message was handled; result is then the answer.
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HBRUSH Background() const;

  HBRUSH brush_ = nullptr;
};

// A panel: clips its children, so a control placed partly outside it shows only its inside.
class PanelPeer : public ContainerPeer {
 public:
  explicit PanelPeer(HWND parent)
      : ContainerPeer(CreateChildWindow(kPanelClass, WS_CLIPCHILDREN, 0, parent)) {}
};

}  // namespace ui::win32
