#pragma once

#include "ui/message.h"

namespace ui {

// Ctrl+N pressed (not a release); Shift and Alt do not matter.
inline bool IsCtrlNKeyDown(const Message& msg) {
  constexpr std::uintptr_t kVkN = 78;
  return msg.message == kWmKeyDown && (msg.lParam & kKeyTransitionBit) == 0 &&
         msg.modifiers.control && msg.wParam == kVkN;
}

// The right-button presses and double clicks, and the context-menu request; not the release.
inline bool IsRightButtonMessage(std::uint32_t message) {
  return message == kWmContextMenu || message == kWmNcRButtonDown ||
         message == kWmNcRButtonDblClk || message == kWmRButtonDown || message == kWmRButtonDblClk;
}

}  // namespace ui
