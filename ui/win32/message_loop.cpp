#include "ui/win32/message_loop.h"

#include <utility>
#include <vector>

#include "ui/win32/message_record.h"
#include "ui/win32/tab_key.h"

namespace ui::win32 {

namespace {

bool delivered = false;

struct Disabling {
  HWND keep;
  std::vector<HWND> disabled;
};

BOOL CALLBACK DisableOne(HWND window, LPARAM context) {
  auto* disabling = reinterpret_cast<Disabling*>(context);
  if (window != disabling->keep && IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    disabling->disabled.push_back(window);
  }
  return TRUE;
}

// The visible, enabled top-level windows of this thread but keep, now disabled.
std::vector<HWND> DisableOthers(HWND keep) {
  Disabling disabling{keep, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabling));
  return disabling.disabled;
}

}  // namespace

bool DeliverNextMessage(ApplicationObject& application, MSG& msg) {
  if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
  Message message = ToMessage(msg);
  delivered = false;
  const bool handled = application.ProcessMessage(message);
  if (handled || std::exchange(delivered, false) || MoveFocusByTab(msg)) return true;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

void MarkMessageDelivered() { delivered = true; }

// The windows are enabled again before the previous one is activated: a disabled window
// cannot be. A form its caller has shown already is active itself; its owner was before.
void RunModalLoop(ApplicationObject& application, FormPeer& form) {
  const auto dialog = reinterpret_cast<HWND>(form.Handle());
  HWND previous = GetActiveWindow();
  if (previous == dialog) previous = GetWindow(dialog, GW_OWNER);
  const std::vector<HWND> disabled = DisableOthers(dialog);
  form.SetVisible(true);
  MSG msg{};
  while (IsWindowVisible(dialog)) {
    if (!DeliverNextMessage(application, msg)) {
      if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
  }
  for (HWND window : disabled) EnableWindow(window, TRUE);
  if (previous != nullptr && IsWindow(previous)) SetActiveWindow(previous);
}

}  // namespace ui::win32
