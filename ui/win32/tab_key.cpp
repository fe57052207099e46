#include "ui/win32/tab_key.h"

#include "ui/win32/window_peer.h"

namespace ui::win32 {

// Ctrl+Tab and Alt+Tab are not ours; a form without controls to go to keeps its key.
bool MoveFocusByTab(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  if (WindowPeer::FromWindow(msg.hwnd) == nullptr) return false;
  HWND form = GetAncestor(msg.hwnd, GA_ROOT);
  HWND next =
      GetNextDlgTabItem(form, msg.hwnd == form ? nullptr : msg.hwnd, GetKeyState(VK_SHIFT) < 0);
  if (next == nullptr || next == msg.hwnd) return false;
  SetFocus(next);
  return true;
}

}  // namespace ui::win32
