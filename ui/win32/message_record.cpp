/*
 * Copies a queued message field by field between the Win32 record and the program's own, reading
 * the modifier keys on the way in.
 */
#include "ui/win32/message_record.h"

namespace ui::win32 {

Message ToMessage(const MSG& msg) {
  // GetKeyState sets the top bit while a key is down, which makes its SHORT negative.
  return {.hwnd = reinterpret_cast<WindowHandle>(msg.hwnd),
          .message = msg.message,
          .wParam = msg.wParam,
          .lParam = msg.lParam,
          .time = msg.time,
          .pt = {msg.pt.x, msg.pt.y},
          .modifiers = {.shift = GetKeyState(VK_SHIFT) < 0,
                        .control = GetKeyState(VK_CONTROL) < 0,
                        .alt = GetKeyState(VK_MENU) < 0}};
}

// MSG has no field for the modifiers, so they are dropped.
MSG ToMsg(const Message& message) {
  MSG msg{};
  msg.hwnd = reinterpret_cast<HWND>(message.hwnd);
  msg.message = message.message;
  msg.wParam = message.wParam;
  msg.lParam = message.lParam;
  msg.time = message.time;
  msg.pt = {message.pt.x, message.pt.y};
  return msg;
}

}  // namespace ui::win32
