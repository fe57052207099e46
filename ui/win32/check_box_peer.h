#pragma once

#include "ui/win32/window_peer.h"

namespace ui::win32 {

// A BUTTON that checks and unchecks itself on each click, which it also reports.
class CheckBoxWindowPeer : public ButtonPeer, public CheckBoxPeer {
 public:
  CheckBoxWindowPeer(HWND parent, PeerEvents& events)
      : ButtonPeer(parent, events, BS_AUTOCHECKBOX) {}
  void SetChecked(bool checked) override;
  bool Checked() const override;
};

}  // namespace ui::win32
