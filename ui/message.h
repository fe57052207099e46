#pragma once

#include <cstdint>

#include "ui/types.h"

namespace ui {

// The modifier keys held when a message was queued: the system keeps the keyboard's state per
// message, so this is what GetKeyState reports for them while the message is processed.
struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool operator==(const KeyModifiers&) const = default;
};

// A queued message as the message loop retrieves it, with Windows numbering on every platform.
struct Message {
  WindowHandle hwnd = 0;
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::uint32_t time = 0;
  Point pt;
  KeyModifiers modifiers;
};

// Spelled apart from the <windows.h> macros so both can live in one translation unit.
inline constexpr std::uint32_t kWmPaint = 0x000F;
inline constexpr std::uint32_t kWmContextMenu = 0x007B;
inline constexpr std::uint32_t kWmNcHitTest = 0x0084;
inline constexpr std::uint32_t kWmNcMouseMove = 0x00A0;
inline constexpr std::uint32_t kWmNcLButtonDown = 0x00A1;
inline constexpr std::uint32_t kWmNcRButtonDown = 0x00A4;
inline constexpr std::uint32_t kWmNcRButtonDblClk = 0x00A6;
inline constexpr std::uint32_t kWmKeyDown = 0x0100;
inline constexpr std::uint32_t kWmKeyUp = 0x0101;
inline constexpr std::uint32_t kWmSysKeyDown = 0x0104;
inline constexpr std::uint32_t kWmSysKeyUp = 0x0105;
inline constexpr std::uint32_t kWmMouseMove = 0x0200;
inline constexpr std::uint32_t kWmLButtonDown = 0x0201;
inline constexpr std::uint32_t kWmLButtonUp = 0x0202;
inline constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
inline constexpr std::uint32_t kWmRButtonDown = 0x0204;
inline constexpr std::uint32_t kWmRButtonUp = 0x0205;
inline constexpr std::uint32_t kWmRButtonDblClk = 0x0206;
inline constexpr std::uint32_t kWmMButtonDown = 0x0207;
inline constexpr std::uint32_t kWmMButtonUp = 0x0208;
inline constexpr std::uint32_t kWmMButtonDblClk = 0x0209;
inline constexpr std::uint32_t kWmXButtonDown = 0x020B;
inline constexpr std::uint32_t kWmXButtonUp = 0x020C;
inline constexpr std::uint32_t kWmXButtonDblClk = 0x020D;

inline constexpr int kVkBack = 0x08;
inline constexpr int kVkTab = 0x09;
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr int kVkMenu = 0x12;
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkLeft = 0x25;
inline constexpr int kVkRight = 0x27;
inline constexpr int kVkF1 = 0x70;
inline constexpr int kVkF5 = 0x74;
inline constexpr int kVkF9 = 0x78;
inline constexpr int kVkF10 = 0x79;

// WM_NCHITTEST answers.
inline constexpr std::intptr_t kHtClient = 1;
inline constexpr std::intptr_t kHtCaption = 2;
inline constexpr std::intptr_t kHtLeft = 10;
inline constexpr std::intptr_t kHtRight = 11;
inline constexpr std::intptr_t kHtTop = 12;
inline constexpr std::intptr_t kHtTopLeft = 13;
inline constexpr std::intptr_t kHtTopRight = 14;
inline constexpr std::intptr_t kHtBottom = 15;
inline constexpr std::intptr_t kHtBottomLeft = 16;
inline constexpr std::intptr_t kHtBottomRight = 17;

// The screen point of a mouse or hit-test message: signed 16-bit x and y in the low word pairs.
inline Point PointFromLParam(std::intptr_t lParam) {
  return {static_cast<std::int16_t>(lParam & 0xFFFF),
          static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

// lParam bit 31 of a key message: set on release, clear on press.
inline constexpr std::intptr_t kKeyTransitionBit =
    static_cast<std::intptr_t>(std::uintptr_t{1} << 31);
// lParam bit 30 of a key message: the key was already down (auto-repeat).
inline constexpr std::intptr_t kKeyPreviousStateBit = std::intptr_t{1} << 30;

}  // namespace ui
