/*
 * Keeps no state of its own: the native button holds the check mark, set and read by messages.
 */
#include "ui/win32/check_box_peer.h"

namespace ui::win32 {

void CheckBoxWindowPeer::SetChecked(bool checked) {
  SendMessageW(Window(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckBoxWindowPeer::Checked() const {
  return SendMessageW(Window(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace ui::win32
