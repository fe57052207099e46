#include "ui/gtk/event_translation.h"

#include <gdk/gdkkeysyms.h>

namespace ui::gtk {

int VirtualKeyFromKeyval(guint keyval) {
  const guint upper = gdk_keyval_to_upper(keyval);
  if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9'))
    return static_cast<int>(upper);
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) {
    return kVkF1 + static_cast<int>(keyval - GDK_KEY_F1);
  }
  switch (keyval) {
    case GDK_KEY_BackSpace:
      return kVkBack;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
      return kVkTab;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      return kVkReturn;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
      return kVkShift;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
      return kVkControl;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
      return kVkMenu;
    case GDK_KEY_Escape:
      return kVkEscape;
    case GDK_KEY_space:
      return 0x20;
    case GDK_KEY_Page_Up:
      return 0x21;
    case GDK_KEY_Page_Down:
      return 0x22;
    case GDK_KEY_End:
      return 0x23;
    case GDK_KEY_Home:
      return 0x24;
    case GDK_KEY_Left:
      return kVkLeft;
    case GDK_KEY_Up:
      return 0x26;
    case GDK_KEY_Right:
      return kVkRight;
    case GDK_KEY_Down:
      return 0x28;
    case GDK_KEY_Insert:
      return 0x2D;
    case GDK_KEY_Delete:
      return 0x2E;
    default:
      return 0;
  }
}

namespace {

std::intptr_t PackPoint(double x, double y) {
  const auto lo = static_cast<std::uint16_t>(static_cast<std::int16_t>(x));
  const auto hi = static_cast<std::uint16_t>(static_cast<std::int16_t>(y));
  return static_cast<std::intptr_t>(lo | (static_cast<std::uint32_t>(hi) << 16));
}

std::optional<std::uint32_t> ButtonMessage(GdkEventType type, guint button) {
  static constexpr std::uint32_t kDown[] = {kWmLButtonDown, kWmMButtonDown, kWmRButtonDown};
  static constexpr std::uint32_t kUp[] = {kWmLButtonUp, kWmMButtonUp, kWmRButtonUp};
  static constexpr std::uint32_t kDouble[] = {kWmLButtonDblClk, kWmMButtonDblClk, kWmRButtonDblClk};
  if (button < 1 || button > 3) return std::nullopt;
  switch (type) {
    case GDK_BUTTON_PRESS:
      return kDown[button - 1];
    case GDK_2BUTTON_PRESS:
      return kDouble[button - 1];
    case GDK_BUTTON_RELEASE:
      return kUp[button - 1];
    default:
      return std::nullopt;
  }
}

Message KeyMessage(const GdkEventKey& key, std::set<guint16>& keysDown) {
  const bool press = key.type == GDK_KEY_PRESS;
  const bool alt = (key.state & GDK_MOD1_MASK) != 0;
  Message m;
  m.message = press ? (alt ? kWmSysKeyDown : kWmKeyDown) : (alt ? kWmSysKeyUp : kWmKeyUp);
  m.wParam = static_cast<std::uintptr_t>(VirtualKeyFromKeyval(key.keyval));
  std::intptr_t lParam = 1;  // repeat count
  lParam |= static_cast<std::intptr_t>(key.hardware_keycode & 0xFF) << 16;
  if (press) {
    if (!keysDown.insert(key.hardware_keycode).second) lParam |= kKeyPreviousStateBit;
  } else {
    keysDown.erase(key.hardware_keycode);
    lParam |= kKeyPreviousStateBit | kKeyTransitionBit;
  }
  m.lParam = lParam;
  return m;
}

}  // namespace

std::optional<Message> TranslateEvent(const GdkEvent& event, std::set<guint16>& keysDown) {
  std::optional<Message> m;
  switch (event.type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
      m = KeyMessage(event.key, keysDown);
      break;
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      if (auto number = ButtonMessage(event.type, event.button.button)) {
        m = Message{
            .message = *number,
            .lParam = PackPoint(event.button.x, event.button.y),
            .pt = {static_cast<int>(event.button.x_root), static_cast<int>(event.button.y_root)}};
      }
      break;
    case GDK_MOTION_NOTIFY:
      m = Message{
          .message = kWmMouseMove,
          .lParam = PackPoint(event.motion.x, event.motion.y),
          .pt = {static_cast<int>(event.motion.x_root), static_cast<int>(event.motion.y_root)}};
      break;
    default:
      return std::nullopt;
  }
  m->hwnd = reinterpret_cast<WindowHandle>(event.any.window);
  m->time = gdk_event_get_time(&event);
  return m;
}

bool IsDescendantWindow(GdkWindow* ancestor, GdkWindow* window) {
  if (ancestor == nullptr) return false;
  while (window != nullptr) {
    window = gdk_window_get_parent(window);
    if (window == ancestor) return true;
  }
  return false;
}

}  // namespace ui::gtk
