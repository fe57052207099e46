#pragma once

#include "ui/win32/window_classes.h"
#include "ui/win32/window_peer.h"

namespace ui::win32 {

// A window of our own classes, the panels and forms: it paints its colour and then lets its
// control paint on it, reports the pointer over it, and passes the notifications of the
// controls on it to their peers.
class ContainerPeer : public WindowPeer {
 public:
  ContainerPeer(HWND window, PeerEvents& events) : WindowPeer(window), events_(events) {}
  ~ContainerPeer() override;

  void SetColor(Color color) override;

  static void RegisterClasses();

 protected:
  // True when the message was handled; result is then the answer.
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  PeerEvents& Events() const { return events_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HBRUSH Background() const;
  void Paint();
  void ReportMouse(UINT message, WPARAM wParam, LPARAM lParam);

  PeerEvents& events_;
  HBRUSH brush_ = nullptr;
  bool trackingLeave_ = false;
};

// A panel: clips its children, so a control placed partly outside it shows only its inside.
class PanelPeer : public ContainerPeer {
 public:
  PanelPeer(HWND parent, PeerEvents& events)
      : ContainerPeer(CreateChildWindow(kPanelClass, WS_CLIPCHILDREN, 0, parent), events) {}
};

}  // namespace ui::win32
