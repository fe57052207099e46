/*
 * Feeds hand-made GDK events to TranslateEvent and checks the Windows-style messages that come
 * out: virtual keys, repeat and transition bits, button messages and packed coordinates. The set
 * of held keycodes is the state carried from one call to the next: a press that finds its code
 * there counts as a repeat, and the release takes the code out.
 */
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include "ui/gtk/event_translation.h"

namespace {

using ui::gtk::TranslateEvent;
using ui::gtk::VirtualKeyFromKeyval;

TEST(EventTranslation, KeyvalsBecomeVirtualKeys) {
  // Both cases of a letter give one key, and the keypad's Enter gives the same as Return. A dead
  // key has no virtual key and yields 0.
  const std::pair<guint, int> cases[] = {{GDK_KEY_n, 'N'},
                                         {GDK_KEY_N, 'N'},
                                         {GDK_KEY_7, '7'},
                                         {GDK_KEY_F5, ui::kVkF5},
                                         {GDK_KEY_F9, ui::kVkF9},
                                         {GDK_KEY_Return, ui::kVkReturn},
                                         {GDK_KEY_KP_Enter, ui::kVkReturn},
                                         {GDK_KEY_Escape, ui::kVkEscape},
                                         {GDK_KEY_BackSpace, ui::kVkBack},
                                         {GDK_KEY_Left, ui::kVkLeft},
                                         {GDK_KEY_Right, ui::kVkRight},
                                         {GDK_KEY_Control_R, ui::kVkControl},
                                         {GDK_KEY_dead_acute, 0}};
  for (const auto& [keyval, vk] : cases) EXPECT_EQ(VirtualKeyFromKeyval(keyval), vk) << keyval;
}

GdkEvent KeyEvent(GdkEventType type, guint keyval, guint16 keycode, guint state = 0) {
  // Zeroed first, so the fields a test does not set, such as the window, are null or zero.
  GdkEvent event{};
  event.key.type = type;
  event.key.keyval = keyval;
  event.key.hardware_keycode = keycode;
  event.key.state = state;
  return event;
}

TEST(EventTranslation, KeyMessagesCarryRepeatAndTransitionBits) {
  std::set<guint16> held;
  GdkEvent press = KeyEvent(GDK_KEY_PRESS, GDK_KEY_n, 57, GDK_CONTROL_MASK);
  auto first = TranslateEvent(press, held);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->message, ui::kWmKeyDown);
  EXPECT_EQ(first->wParam, 'N');
  EXPECT_EQ(first->lParam & (ui::kKeyPreviousStateBit | ui::kKeyTransitionBit), 0);

  // The same event again, with no release between: only the keycode left in the set tells it from
  // the first press.
  auto repeat = TranslateEvent(press, held);
  EXPECT_NE(repeat->lParam & ui::kKeyPreviousStateBit, 0);
  EXPECT_EQ(repeat->lParam & ui::kKeyTransitionBit, 0);

  // The release must carry the keycode of the press, 57, or the set would not be empty below.
  GdkEvent release = KeyEvent(GDK_KEY_RELEASE, GDK_KEY_n, 57);
  auto up = TranslateEvent(release, held);
  EXPECT_EQ(up->message, ui::kWmKeyUp);
  EXPECT_NE(up->lParam & ui::kKeyTransitionBit, 0);
  EXPECT_TRUE(held.empty());

  // GDK_MOD1_MASK stands for Alt, which turns a key press into a system key message.
  GdkEvent alt = KeyEvent(GDK_KEY_PRESS, GDK_KEY_F4, 70, GDK_MOD1_MASK);
  EXPECT_EQ(TranslateEvent(alt, held)->message, ui::kWmSysKeyDown);
}

TEST(EventTranslation, MouseButtonsBecomeButtonMessages) {
  std::set<guint16> held;
  const struct {
    GdkEventType type;
    guint button;
    std::uint32_t message;
  } cases[] = {
      {GDK_BUTTON_PRESS, 1, ui::kWmLButtonDown},    {GDK_BUTTON_PRESS, 3, ui::kWmRButtonDown},
      {GDK_2BUTTON_PRESS, 3, ui::kWmRButtonDblClk}, {GDK_BUTTON_RELEASE, 3, ui::kWmRButtonUp},
      {GDK_2BUTTON_PRESS, 1, ui::kWmLButtonDblClk}, {GDK_BUTTON_PRESS, 2, ui::kWmMButtonDown}};
  for (const auto& c : cases) {
    GdkEvent event{};
    event.button.type = c.type;
    event.button.button = c.button;
    event.button.x = -5;
    event.button.y = 7;
    event.button.x_root = 100;
    event.button.y_root = 200;
    auto m = TranslateEvent(event, held);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->message, c.message);
    // Both coordinates share lParam: (-5, 7) is packed as 0x0007FFFB. The cast to 16 signed bits
    // brings the minus back, and the upper half shows that it did not spill into y.
    EXPECT_EQ(static_cast<std::int16_t>(m->lParam & 0xFFFF), -5);
    EXPECT_EQ((m->lParam >> 16) & 0xFFFF, 7);
    // The point comes from the root coordinates, not from the widget's own.
    EXPECT_EQ(m->pt, (ui::Point{100, 200}));
  }
  GdkEvent scroll{};
  scroll.type = GDK_SCROLL;
  // An empty result means that the event has no message; a scroll and button 8 both end that way.
  EXPECT_FALSE(TranslateEvent(scroll, held));
  GdkEvent fourth{};
  fourth.button.type = GDK_BUTTON_PRESS;
  fourth.button.button = 8;
  EXPECT_FALSE(TranslateEvent(fourth, held));
}

}  // namespace
