#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>

#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "ui/gtk/event_translation.h"

namespace {

using ui::gtk::PressKind;
using ui::gtk::TranslateEvent;
using ui::gtk::VirtualKeyFromKeyval;

TEST(EventTranslation, KeyvalsBecomeVirtualKeys) {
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
  auto first = TranslateEvent(press, held, std::nullopt);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->message, ui::kWmKeyDown);
  EXPECT_EQ(first->wParam, 'N');
  EXPECT_EQ(first->lParam & (ui::kKeyPreviousStateBit | ui::kKeyTransitionBit), 0);

  auto repeat = TranslateEvent(press, held, std::nullopt);
  EXPECT_NE(repeat->lParam & ui::kKeyPreviousStateBit, 0);
  EXPECT_EQ(repeat->lParam & ui::kKeyTransitionBit, 0);

  GdkEvent release = KeyEvent(GDK_KEY_RELEASE, GDK_KEY_n, 57);
  auto up = TranslateEvent(release, held, std::nullopt);
  EXPECT_EQ(up->message, ui::kWmKeyUp);
  EXPECT_NE(up->lParam & ui::kKeyTransitionBit, 0);
  EXPECT_TRUE(held.empty());
}

// As Windows numbers them: Alt makes a system key unless Ctrl is held too, so Ctrl+Alt+N is a
// plain key-down; F10 is one by itself. The state is the modifiers held before the event.
TEST(EventTranslation, AltMakesSystemKeysExceptWithCtrl) {
  const guint kCtrl = GDK_CONTROL_MASK;
  const guint kAlt = GDK_MOD1_MASK;
  const struct {
    GdkEventType type;
    guint keyval;
    guint state;
    std::uint32_t message;
  } cases[] = {{GDK_KEY_PRESS, GDK_KEY_F4, kAlt, ui::kWmSysKeyDown},
               {GDK_KEY_PRESS, GDK_KEY_n, kAlt, ui::kWmSysKeyDown},
               {GDK_KEY_RELEASE, GDK_KEY_n, kAlt, ui::kWmSysKeyUp},
               {GDK_KEY_PRESS, GDK_KEY_n, kCtrl | kAlt, ui::kWmKeyDown},
               {GDK_KEY_PRESS, GDK_KEY_N, kCtrl | kAlt | GDK_SHIFT_MASK, ui::kWmKeyDown},
               {GDK_KEY_RELEASE, GDK_KEY_n, kCtrl | kAlt, ui::kWmKeyUp},
               {GDK_KEY_PRESS, GDK_KEY_Alt_L, 0, ui::kWmSysKeyDown},
               {GDK_KEY_RELEASE, GDK_KEY_Alt_L, kAlt, ui::kWmSysKeyUp},
               {GDK_KEY_PRESS, GDK_KEY_Alt_R, kCtrl, ui::kWmKeyDown},
               {GDK_KEY_RELEASE, GDK_KEY_Alt_L, kCtrl | kAlt, ui::kWmKeyUp},
               {GDK_KEY_PRESS, GDK_KEY_Control_L, kAlt, ui::kWmKeyDown},
               {GDK_KEY_RELEASE, GDK_KEY_Control_L, kCtrl | kAlt, ui::kWmSysKeyUp},
               {GDK_KEY_PRESS, GDK_KEY_F10, 0, ui::kWmSysKeyDown},
               {GDK_KEY_RELEASE, GDK_KEY_F10, 0, ui::kWmSysKeyUp},
               {GDK_KEY_PRESS, GDK_KEY_F10, kCtrl, ui::kWmKeyDown},
               {GDK_KEY_PRESS, GDK_KEY_F9, 0, ui::kWmKeyDown}};
  for (const auto& c : cases) {
    std::set<guint16> held;
    GdkEvent event = KeyEvent(c.type, c.keyval, 40, c.state);
    EXPECT_EQ(TranslateEvent(event, held, std::nullopt)->message, c.message)
        << gdk_keyval_name(c.keyval) << " state " << c.state << " type " << c.type;
  }
}

// The filter asks the message, not the keyboard, which modifiers were held: those held before
// the event, as the system's key state is while its message is processed.
TEST(EventTranslation, MessagesCarryTheModifiersHeldBeforeTheEvent) {
  constexpr ui::KeyModifiers kCtrl{.control = true};
  GdkEvent button{};
  button.button.type = GDK_BUTTON_PRESS;
  button.button.button = 1;
  button.button.state = GDK_SHIFT_MASK;
  GdkEvent motion{};
  motion.motion.type = GDK_MOTION_NOTIFY;
  motion.motion.state = GDK_MOD1_MASK | GDK_BUTTON1_MASK;
  const struct {
    GdkEvent event;
    ui::KeyModifiers modifiers;
  } cases[] = {
      {KeyEvent(GDK_KEY_PRESS, GDK_KEY_F5, 71, GDK_CONTROL_MASK), kCtrl},
      {KeyEvent(GDK_KEY_PRESS, GDK_KEY_Control_L, 37, 0), {}},
      {KeyEvent(GDK_KEY_RELEASE, GDK_KEY_Control_L, 37, GDK_CONTROL_MASK), kCtrl},
      {KeyEvent(GDK_KEY_PRESS, GDK_KEY_n, 57, GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK),
       {.shift = true, .control = true, .alt = true}},
      {button, {.shift = true}},
      {motion, {.alt = true}},
  };
  for (const auto& c : cases) {
    std::set<guint16> held;
    const auto m = TranslateEvent(c.event, held, PressKind::kDown);
    ASSERT_TRUE(m) << c.event.type;
    EXPECT_EQ(m->modifiers, c.modifiers) << c.event.type;
  }
}

GdkEvent ButtonEvent(GdkEventType type, guint button, double x, double y, double xRoot,
                     double yRoot) {
  GdkEvent event{};
  event.button.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.x_root = xRoot;
  event.button.y_root = yRoot;
  return event;
}

// Every press of every button the system knows is a message the filters see, as its pairing
// makes it: a plain press or a double click; GDK's repeats of a press have none. The fourth
// and fifth buttons are the X buttons, told apart by wParam's high word.
TEST(EventTranslation, EveryPressOfEveryButtonBecomesAButtonMessage) {
  constexpr std::uintptr_t kX1 = std::uintptr_t{1} << 16;
  constexpr std::uintptr_t kX2 = std::uintptr_t{2} << 16;
  const struct {
    GdkEventType type;
    std::optional<PressKind> press;
    guint button;
    std::uint32_t message;
    std::uintptr_t wParam;
  } cases[] = {{GDK_BUTTON_PRESS, PressKind::kDown, 1, ui::kWmLButtonDown, 0},
               {GDK_BUTTON_PRESS, PressKind::kDoubleClick, 1, ui::kWmLButtonDblClk, 0},
               {GDK_BUTTON_RELEASE, std::nullopt, 1, ui::kWmLButtonUp, 0},
               {GDK_BUTTON_PRESS, PressKind::kDown, 2, ui::kWmMButtonDown, 0},
               {GDK_BUTTON_PRESS, PressKind::kDoubleClick, 2, ui::kWmMButtonDblClk, 0},
               {GDK_BUTTON_RELEASE, std::nullopt, 2, ui::kWmMButtonUp, 0},
               {GDK_BUTTON_PRESS, PressKind::kDown, 3, ui::kWmRButtonDown, 0},
               {GDK_BUTTON_PRESS, PressKind::kDoubleClick, 3, ui::kWmRButtonDblClk, 0},
               {GDK_BUTTON_RELEASE, std::nullopt, 3, ui::kWmRButtonUp, 0},
               {GDK_BUTTON_PRESS, PressKind::kDown, 8, ui::kWmXButtonDown, kX1},
               {GDK_BUTTON_PRESS, PressKind::kDoubleClick, 8, ui::kWmXButtonDblClk, kX1},
               {GDK_BUTTON_RELEASE, std::nullopt, 8, ui::kWmXButtonUp, kX1},
               {GDK_BUTTON_PRESS, PressKind::kDown, 9, ui::kWmXButtonDown, kX2},
               {GDK_BUTTON_PRESS, PressKind::kDoubleClick, 9, ui::kWmXButtonDblClk, kX2},
               {GDK_BUTTON_RELEASE, std::nullopt, 9, ui::kWmXButtonUp, kX2}};
  for (const auto& c : cases) {
    std::set<guint16> held;
    GdkEvent event = ButtonEvent(c.type, c.button, -5, 7, 100, 200);
    auto m = TranslateEvent(event, held, c.press);
    ASSERT_TRUE(m) << "button " << c.button << " type " << c.type;
    EXPECT_EQ(m->message, c.message) << "button " << c.button << " type " << c.type;
    EXPECT_EQ(m->wParam, c.wParam) << "button " << c.button;
    EXPECT_EQ(static_cast<std::int16_t>(m->lParam & 0xFFFF), -5);
    EXPECT_EQ((m->lParam >> 16) & 0xFFFF, 7);
    EXPECT_EQ(m->pt, (ui::Point{100, 200}));
  }
  // The wheel is no button; buttons beyond the five have no message.
  std::set<guint16> held;
  GdkEvent scroll{};
  scroll.type = GDK_SCROLL;
  EXPECT_FALSE(TranslateEvent(scroll, held, std::nullopt));
  EXPECT_FALSE(
      TranslateEvent(ButtonEvent(GDK_BUTTON_PRESS, 10, 0, 0, 0, 0), held, PressKind::kDown));
  EXPECT_FALSE(
      TranslateEvent(ButtonEvent(GDK_2BUTTON_PRESS, 1, 0, 0, 0, 0), held, PressKind::kRepeat));
}

// Presses pair two by two as the system pairs them, whatever GDK counts: two quick double
// clicks are two double clicks. Each row is a series of presses as GDK reports them (the
// plain press, then its double or triple press where GDK sees one), with their times, places
// and buttons, and the messages the presses give.
TEST(EventTranslation, PressesPairTwoByTwo) {
  struct Press {
    GdkEventType type;
    guint32 time;
    double x = 100;
    guint button = 1;
  };
  constexpr auto P = GDK_BUTTON_PRESS;
  constexpr auto P2 = GDK_2BUTTON_PRESS;
  constexpr auto P3 = GDK_3BUTTON_PRESS;
  constexpr std::uint32_t kDown = ui::kWmLButtonDown;
  constexpr std::uint32_t kDbl = ui::kWmLButtonDblClk;
  const struct {
    const char* name;
    std::vector<Press> presses;
    std::vector<std::uint32_t> messages;
  } cases[] = {
      {"a double click", {{P, 0}, {P, 100}, {P2, 100}}, {kDown, kDbl}},
      {"two quick double clicks",
       {{P, 0}, {P, 100}, {P2, 100}, {P, 200}, {P3, 200}, {P, 300}},
       {kDown, kDbl, kDown, kDbl}},
      {"three quick double clicks",
       {{P, 0},
        {P, 100},
        {P2, 100},
        {P, 200},
        {P3, 200},
        {P, 300},
        {P, 400},
        {P2, 400},
        {P, 500},
        {P3, 500}},
       {kDown, kDbl, kDown, kDbl, kDown, kDbl}},
      {"too slow", {{P, 0}, {P, 401}}, {kDown, kDown}},
      {"just in time", {{P, 0}, {P, 400}}, {kDown, kDbl}},
      {"too far", {{P, 0}, {P, 100, 106}}, {kDown, kDown}},
      {"another button", {{P, 0}, {P, 100, 100, 3}}, {kDown, ui::kWmRButtonDown}},
      {"slow after a double click",
       {{P, 0}, {P, 100}, {P, 1000}, {P, 1100}},
       {kDown, kDbl, kDown, kDbl}},
  };
  for (const auto& c : cases) {
    ui::gtk::ClickPairing pairing(400, 5);
    std::set<guint16> held;
    std::vector<std::uint32_t> messages;
    for (const Press& p : c.presses) {
      GdkEvent event = ButtonEvent(p.type, p.button, p.x, 50, p.x, 50);
      event.button.time = p.time;
      if (auto m = TranslateEvent(event, held, pairing.Pair(event))) messages.push_back(m->message);
    }
    EXPECT_EQ(messages, c.messages) << c.name;
  }
}

// Coordinates beyond what the message's fields hold stop at their limits, as the system's
// pointer does at the screen's; a coordinate that is no number counts as 0. Each value is
// given as x and, negated, as y.
TEST(EventTranslation, CoordinatesOutOfRangeSaturate) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr int kIntMax = std::numeric_limits<int>::max();
  constexpr int kIntMin = std::numeric_limits<int>::min();
  const struct {
    double value;
    ui::Point packed;  // the signed 16-bit point in lParam
    ui::Point point;   // the message's point
  } cases[] = {{-5.5, {-5, 5}, {-5, 5}},
               {32767.9, {32767, -32767}, {32767, -32767}},
               {32768, {32767, -32768}, {32768, -32768}},
               {-32769, {-32768, 32767}, {-32769, 32769}},
               {1e6, {32767, -32768}, {1000000, -1000000}},
               {1e12, {32767, -32768}, {kIntMax, kIntMin}},
               {-1e12, {-32768, 32767}, {kIntMin, kIntMax}},
               {kInf, {32767, -32768}, {kIntMax, kIntMin}},
               {-kInf, {-32768, 32767}, {kIntMin, kIntMax}},
               {kNaN, {0, 0}, {0, 0}}};
  for (const auto& c : cases) {
    std::set<guint16> held;
    GdkEvent press = ButtonEvent(GDK_BUTTON_PRESS, 1, c.value, -c.value, c.value, -c.value);
    GdkEvent motion{};
    motion.motion.type = GDK_MOTION_NOTIFY;
    motion.motion.x = motion.motion.x_root = c.value;
    motion.motion.y = motion.motion.y_root = -c.value;
    for (const GdkEvent& event : {press, motion}) {
      auto m = TranslateEvent(event, held, PressKind::kDown);
      ASSERT_TRUE(m);
      EXPECT_EQ(ui::PointFromLParam(m->lParam), c.packed) << c.value;
      EXPECT_EQ(m->pt, c.point) << c.value;
    }
  }
}

// Over a form's edge the form itself gets the pointer, as over a system frame's border: the
// non-client message with the edge in wParam and the screen point in lParam.
TEST(EventTranslation, PointerMessagesOverAnEdgeAreTheFormsNonClientOnes) {
  constexpr ui::WindowHandle kForm = 0x1234;
  constexpr std::uintptr_t kX2 = std::uintptr_t{2} << 16;
  const struct {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::uint32_t nonClient;
    std::uintptr_t nonClientWParam;
  } cases[] = {{ui::kWmMouseMove, 0, ui::kWmNcMouseMove, ui::kHtRight},
               {ui::kWmLButtonDown, 0, ui::kWmNcLButtonDown, ui::kHtRight},
               {ui::kWmRButtonDown, 0, ui::kWmNcRButtonDown, ui::kHtRight},
               {ui::kWmRButtonDblClk, 0, ui::kWmNcRButtonDblClk, ui::kHtRight},
               {ui::kWmXButtonDown, kX2, 0x00AB, kX2 | ui::kHtRight}};
  for (const auto& c : cases) {
    const ui::Message client{.hwnd = 0x99,
                             .message = c.message,
                             .wParam = c.wParam,
                             .lParam = 0x00070005,
                             .time = 42,
                             .pt = {-1200, 40000}};
    const ui::Message m = ui::gtk::NonClientMessage(client, kForm, ui::kHtRight);
    EXPECT_EQ(m.hwnd, kForm);
    EXPECT_EQ(m.message, c.nonClient) << c.message;
    EXPECT_EQ(m.wParam, c.nonClientWParam) << c.message;
    EXPECT_EQ(ui::PointFromLParam(m.lParam), (ui::Point{-1200, 32767}));
    EXPECT_EQ(m.pt, client.pt);
    EXPECT_EQ(m.time, 42U);
  }
}

}  // namespace
