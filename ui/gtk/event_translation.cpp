/*
 * Turns GDK key, button and motion events into Windows-style messages. TranslateEvent picks the
 * builder by event type, then adds the modifiers, window and time that all these messages share.
 * The caller's keysDown set carries the held keys from one call to the next, so presses and
 * releases must go through the same set. NonClientMessage reworks a finished pointer message for a
 * form's edge.
 */
#include "ui/gtk/event_translation.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui::gtk {

int VirtualKeyFromKeyval(guint keyval) {
  // Both cases of a letter give one code: 'a' and 'A' become 0x41. Letters and digits can be
  // returned as they are because their virtual-key codes equal their ASCII values.
  const guint upper = gdk_keyval_to_upper(keyval);
  if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9'))
    return static_cast<int>(upper);
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) {
    // Both ranges run without gaps, so F5 is kVkF1 + 4.
    return kVkF1 + static_cast<int>(keyval - GDK_KEY_F1);
  }
  switch (keyval) {
    case GDK_KEY_BackSpace:
      return kVkBack;
    case GDK_KEY_Tab:
    // Shift+Tab usually arrives as this key value, not as GDK_KEY_Tab.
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

// Converting a double outside the integer's range is undefined, so the value is clamped first:
// 40000.0 becomes 32767 as a 16-bit integer. NaN is caught before that, since clamp would let it
// through.
template <typename Int>
Int Saturated(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<Int>(std::clamp(value, double{std::numeric_limits<Int>::min()},
                                     double{std::numeric_limits<Int>::max()}));
}

// The messages one button can produce, with the wParam they share; it is nonzero only for the X
// buttons, which share their messages and are told apart by the high word.
struct Button {
  std::uint32_t down;
  std::uint32_t up;
  std::uint32_t doubleClick;
  std::uintptr_t wParam;
};

// GDK numbers the X buttons 8 and 9; 4 to 7 are the wheel's, reported as scroll events.
std::optional<Button> ButtonOf(guint button) {
  constexpr std::uintptr_t kXButton1 = std::uintptr_t{1} << 16;
  constexpr std::uintptr_t kXButton2 = std::uintptr_t{2} << 16;
  switch (button) {
    case 1:
      return Button{kWmLButtonDown, kWmLButtonUp, kWmLButtonDblClk, 0};
    case 2:
      return Button{kWmMButtonDown, kWmMButtonUp, kWmMButtonDblClk, 0};
    case 3:
      return Button{kWmRButtonDown, kWmRButtonUp, kWmRButtonDblClk, 0};
    case 8:
      return Button{kWmXButtonDown, kWmXButtonUp, kWmXButtonDblClk, kXButton1};
    case 9:
      return Button{kWmXButtonDown, kWmXButtonUp, kWmXButtonDblClk, kXButton2};
    default:
      return std::nullopt;
  }
}

// A press is what its pairing says it is; GDK's repeats of a press have no message.
std::optional<Message> ButtonMessage(const GdkEventButton& event, std::optional<PressKind> press) {
  const auto button = ButtonOf(event.button);
  if (!button) return std::nullopt;
  Message m{.wParam = button->wParam,
            .lParam = PointLParam(event.x, event.y),
            .pt = ScreenPoint(event.x_root, event.y_root)};
  if (event.type == GDK_BUTTON_RELEASE) {
    m.message = button->up;
    return m;
  }
  // A press without a pairing counts as a repeat and gives no message. Releases have returned by
  // now, so they never depend on the pairing.
  switch (press.value_or(PressKind::kRepeat)) {
    case PressKind::kDown:
      m.message = button->down;
      return m;
    case PressKind::kDoubleClick:
      m.message = button->doubleClick;
      return m;
    case PressKind::kRepeat:
      return std::nullopt;
  }
  return std::nullopt;
}

// As the system decides: Alt makes a system key unless Ctrl is held too, and F10 is one by
// itself. Alt's own press and release are system keys without Ctrl; Ctrl's release is one
// while Alt stays down. state holds the modifiers as they were before this key.
bool IsSystemKey(int virtualKey, bool press, guint state) {
  const bool ctrl = (state & GDK_CONTROL_MASK) != 0;
  const bool alt = (state & GDK_MOD1_MASK) != 0;
  // Alt's own press does not yet show in state, so the general rule at the end would miss it.
  if (virtualKey == kVkMenu) return !ctrl;
  // Ctrl's release still has the Ctrl bit in state, so the general rule would never call it a
  // system key.
  if (virtualKey == kVkControl) return !press && alt;
  return !ctrl && (alt || virtualKey == kVkF10);
}

// Builds the key message and updates keysDown. A key without a virtual-key code still gives a
// message, with wParam 0.
Message KeyMessage(const GdkEventKey& key, std::set<guint16>& keysDown) {
  const bool press = key.type == GDK_KEY_PRESS;
  const int virtualKey = VirtualKeyFromKeyval(key.keyval);
  const bool system = IsSystemKey(virtualKey, press, key.state);
  Message m;
  m.message = press ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
  m.wParam = static_cast<std::uintptr_t>(virtualKey);
  std::intptr_t lParam = 1;  // repeat count
  // The low byte of the hardware keycode fills bits 16 to 23, where Windows keeps the scan code:
  // keycode 38 adds 0x260000.
  lParam |= static_cast<std::intptr_t>(key.hardware_keycode & 0xFF) << 16;
  if (press) {
    // A failed insert means the key is already held, so this press is an auto-repeat. Keys are
    // tracked by hardware keycode because the key value can change with Shift between press and
    // release.
    if (!keysDown.insert(key.hardware_keycode).second) lParam |= kKeyPreviousStateBit;
  } else {
    keysDown.erase(key.hardware_keycode);
    lParam |= kKeyPreviousStateBit | kKeyTransitionBit;
  }
  m.lParam = lParam;
  return m;
}

}  // namespace

int SaturatedInt(double value) { return Saturated<int>(value); }

// Each coordinate passes through an unsigned 16-bit value, so that the sign of x cannot spill into
// the high word: (-2, 5) gives 0x0005FFFE. Readers must take each word back as signed.
std::intptr_t PointLParam(double x, double y) {
  const auto lo = static_cast<std::uint16_t>(Saturated<std::int16_t>(x));
  const auto hi = static_cast<std::uint16_t>(Saturated<std::int16_t>(y));
  return static_cast<std::intptr_t>(lo | (std::uint32_t{hi} << 16));
}

Point ScreenPoint(double x, double y) { return {SaturatedInt(x), SaturatedInt(y)}; }

namespace {

// As the system's key state: a key's own press is not yet in it, its release still is. Taken
// as the plain number the event holds: it may carry bits GdkModifierType does not name.
KeyModifiers ModifiersOf(guint state) {
  return {.shift = (state & GDK_SHIFT_MASK) != 0,
          .control = (state & GDK_CONTROL_MASK) != 0,
          .alt = (state & GDK_MOD1_MASK) != 0};
}

}  // namespace

std::optional<Message> TranslateEvent(const GdkEvent& event, std::set<guint16>& keysDown,
                                      std::optional<PressKind> press) {
  std::optional<Message> m;
  switch (event.type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
      m = KeyMessage(event.key, keysDown);
      m->modifiers = ModifiersOf(event.key.state);
      break;
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      m = ButtonMessage(event.button, press);
      // Wheel buttons and repeated presses end here, before m is dereferenced.
      if (!m) return std::nullopt;
      m->modifiers = ModifiersOf(event.button.state);
      break;
    case GDK_MOTION_NOTIFY:
      m = Message{.message = kWmMouseMove,
                  .lParam = PointLParam(event.motion.x, event.motion.y),
                  .pt = ScreenPoint(event.motion.x_root, event.motion.y_root),
                  .modifiers = ModifiersOf(event.motion.state)};
      break;
    default:
      return std::nullopt;
  }
  // The handle is the GDK window the event was reported for, which may be a child of the form's
  // window.
  m->hwnd = reinterpret_cast<WindowHandle>(event.any.window);
  m->time = gdk_event_get_time(&event);
  return m;
}

// WM_NCMOUSEMOVE and WM_NC?BUTTON* lie this far below their client-area messages.
Message NonClientMessage(const Message& message, WindowHandle form, std::intptr_t hit) {
  // The offset is 0x200 - 0xA0 = 0x160, so WM_LBUTTONDOWN, 0x201, becomes WM_NCLBUTTONDOWN, 0xA1.
  // This holds for mouse messages only; a key message would turn into an unrelated number.
  constexpr std::uint32_t kNonClientOffset = kWmMouseMove - kWmNcMouseMove;
  Message m = message;
  m.hwnd = form;
  m.message = message.message - kNonClientOffset;
  // The high word stays, since it tells the X buttons apart. hit must fit in the low 16 bits and
  // not be negative, or it would overwrite that word.
  m.wParam = (message.wParam & ~std::uintptr_t{0xFFFF}) | static_cast<std::uintptr_t>(hit);
  m.lParam = PointLParam(message.pt.x, message.pt.y);
  return m;
}

// Climbs from window to the root, taking the parent before comparing, so a window does not count
// as its own descendant. Without the null check, a null ancestor would match the missing parent at
// the top.
bool IsDescendantWindow(GdkWindow* ancestor, GdkWindow* window) {
  if (ancestor == nullptr) return false;
  while (window != nullptr) {
    window = gdk_window_get_parent(window);
    if (window == ancestor) return true;
  }
  return false;
}

}  // namespace ui::gtk
