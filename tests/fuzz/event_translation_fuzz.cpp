// The GTK backend's translation of input events into Windows-numbered messages, over event
// sequences of any type, key, button and state, with coordinates of any double: screens far
// away, infinities and NaN.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>

#include "fuzz/fuzz_check.h"
#include "ui/gtk/event_translation.h"

namespace {

using Limits = std::numeric_limits<double>;

// Bounds the work done for one input; a short input ends the sequence earlier, when its bytes run
// out.
constexpr std::size_t kMaxEvents = 256;

// Mixes three sources: listed values at and around the 16-bit and 32-bit limits, any bit pattern
// at all, and ordinary values from a range about twice as wide as a signed 16-bit one. Both
// coordinates that fit and coordinates that must be clamped therefore turn up often.
double Coordinate(FuzzedDataProvider& in) {
  static constexpr double kEdges[] = {Limits::quiet_NaN(),
                                      -Limits::quiet_NaN(),
                                      Limits::infinity(),
                                      -Limits::infinity(),
                                      Limits::max(),
                                      Limits::lowest(),
                                      Limits::denorm_min(),
                                      -0.0,
                                      0.5,
                                      -0.5,
                                      32767.0,
                                      32767.99,
                                      32768.0,
                                      -32768.0,
                                      -32768.99,
                                      -32769.0,
                                      65535.0,
                                      65536.0,
                                      2147483647.0,
                                      2147483648.0,
                                      -2147483648.0,
                                      -2147483649.0,
                                      1e19,
                                      -1e19};
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      return in.PickValueInArray(kEdges);
    case 1:
      return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
    default:
      return in.ConsumeFloatingPointInRange(-70000.0, 70000.0);
  }
}

GdkEventType EventType(FuzzedDataProvider& in) {
  static constexpr GdkEventType kInput[] = {
      GDK_KEY_PRESS,     GDK_KEY_RELEASE,    GDK_BUTTON_PRESS,  GDK_2BUTTON_PRESS,
      GDK_3BUTTON_PRESS, GDK_BUTTON_RELEASE, GDK_MOTION_NOTIFY, GDK_SCROLL};
  // About half the events are of the kinds named above, so that sequences of presses and releases
  // form. The rest come from the whole enumeration, whose GDK_EVENT_LAST is an end marker and not
  // a type, hence the - 1.
  if (in.ConsumeBool()) return in.PickValueInArray(kInput);
  return static_cast<GdkEventType>(in.ConsumeIntegralInRange<int>(GDK_NOTHING, GDK_EVENT_LAST - 1));
}

// GdkEvent is a union, so only the member that belongs to the chosen type is filled. Types without
// a case here, scrolling among them, keep zeros in everything but the type.
GdkEvent MakeEvent(FuzzedDataProvider& in) {
  GdkEvent event{};
  event.type = EventType(in);
  switch (event.type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
      event.key.time = in.ConsumeIntegral<guint32>();
      event.key.state = in.ConsumeIntegral<guint>();
      // Half the key values stay within 16 bits, where the common X keysyms lie; a free 32-bit
      // value would hardly ever hit one.
      event.key.keyval = in.ConsumeBool() ? in.ConsumeIntegralInRange<guint>(0, 0xffff)
                                          : in.ConsumeIntegral<guint>();
      event.key.hardware_keycode = in.ConsumeIntegral<guint16>();
      break;
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      event.button.time = in.ConsumeIntegral<guint32>();
      event.button.x = Coordinate(in);
      event.button.y = Coordinate(in);
      event.button.state = in.ConsumeIntegral<guint>();
      // Small numbers are favoured for the same reason as with key values: nearly every free
      // 32-bit value is a button no mouse has.
      event.button.button =
          in.ConsumeBool() ? in.ConsumeIntegralInRange<guint>(0, 5) : in.ConsumeIntegral<guint>();
      event.button.x_root = Coordinate(in);
      event.button.y_root = Coordinate(in);
      break;
    case GDK_MOTION_NOTIFY:
      event.motion.time = in.ConsumeIntegral<guint32>();
      event.motion.x = Coordinate(in);
      event.motion.y = Coordinate(in);
      event.motion.state = in.ConsumeIntegral<guint>();
      event.motion.x_root = Coordinate(in);
      event.motion.y_root = Coordinate(in);
      break;
    default:
      break;
  }
  return event;
}

// A coordinate comes through held to what the message can carry, to within the rounding of a
// fraction; far off screen is the nearest edge, never a wrap to the other side.
void CheckCoordinate(double value, int carried, double lowest, double highest) {
  // NaN has no nearest edge, and std::clamp would hand it back and fail the comparison, so
  // whatever is carried for it is accepted.
  if (std::isnan(value)) return;
  // The strict bound admits truncation as well as rounding: 0.5 may arrive as 0 or 1. With 16-bit
  // limits, 40000.0 is clamped to 32767, so only 32767 passes, while a wrapped -25536 fails.
  FUZZ_CHECK(std::abs(carried - std::clamp(value, lowest, highest)) < 1.0);
}

void CheckPointer(const ui::Message& m, double x, double y, double xRoot, double yRoot) {
  // A negative y sets bit 31 of the packed value; its sign must not spread into the bits above
  // when lParam is wider than 32 bits.
  FUZZ_CHECK(m.lParam >= 0 && m.lParam <= 0xFFFFFFFF);
  const ui::Point local = ui::PointFromLParam(m.lParam);
  CheckCoordinate(x, local.x, -32768, 32767);
  CheckCoordinate(y, local.y, -32768, 32767);
  using Int = std::numeric_limits<int>;
  // The root position travels in pt as whole ints, so it is held to the int range and not to the
  // 16 bits of each lParam half.
  CheckCoordinate(xRoot, m.pt.x, Int::min(), Int::max());
  CheckCoordinate(yRoot, m.pt.y, Int::min(), Int::max());
}

// The same pointer message over a form's edge: the form's non-client message, with the edge's
// hit-test code and the screen point.
void CheckOverEdge(FuzzedDataProvider& in, const ui::Message& m) {
  static constexpr std::intptr_t kEdges[] = {ui::kHtCaption, ui::kHtLeft,       ui::kHtRight,
                                             ui::kHtTop,     ui::kHtTopLeft,    ui::kHtTopRight,
                                             ui::kHtBottom,  ui::kHtBottomLeft, ui::kHtBottomRight};
  constexpr ui::WindowHandle kForm = 42;
  const std::intptr_t hit = in.PickValueInArray(kEdges);
  const ui::Message edge = ui::gtk::NonClientMessage(m, kForm, hit);
  FUZZ_CHECK(edge.hwnd == kForm && edge.time == m.time && edge.pt == m.pt);
  // The non-client messages keep the order and spacing of the client ones, so the upper end is
  // 0x00A0 + (0x020D - 0x0200) = 0x00AD.
  FUZZ_CHECK(edge.message >= ui::kWmNcMouseMove &&
             edge.message <= ui::kWmNcMouseMove + (ui::kWmXButtonDblClk - ui::kWmMouseMove));
  // Only the low word is the hit-test code; for the X buttons Windows puts the button's number in
  // the high word.
  FUZZ_CHECK(static_cast<std::intptr_t>(edge.wParam & 0xFFFF) == hit);
  FUZZ_CHECK(edge.lParam >= 0 && edge.lParam <= 0xFFFFFFFF);
  const ui::Point screen = ui::PointFromLParam(edge.lParam);
  // pt is already held to int and is narrowed once more here: a screen x of 100000 must arrive as
  // 32767.
  CheckCoordinate(m.pt.x, screen.x, -32768, 32767);
  CheckCoordinate(m.pt.y, screen.y, -32768, 32767);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The keys held and the click pairing outlive the single event, since what an event becomes can
  // depend on those before it. Creating them anew for each input keeps a failing input
  // reproducible on its own.
  std::set<guint16> keysDown;
  ui::gtk::ClickPairing pairing(400, 5);
  // The buttons whose last press was a double click: the next press of one is plain.
  std::set<std::uint32_t> lastDouble;
  // Once the data is used up the provider returns fixed values, so going on would only repeat the
  // same event.
  for (std::size_t n = 0; n < kMaxEvents && in.remaining_bytes() > 0; ++n) {
    const GdkEvent event = MakeEvent(in);
    // Pairing sees each event, not just presses, and comes first because the translation takes its
    // answer as an argument.
    const auto pressKind = pairing.Pair(event);
    const auto m = ui::gtk::TranslateEvent(event, keysDown, pressKind);
    switch (event.type) {
      case GDK_KEY_PRESS:
      case GDK_KEY_RELEASE: {
        const bool press = event.type == GDK_KEY_PRESS;
        FUZZ_CHECK(m.has_value());
        FUZZ_CHECK(m->time == event.key.time);
        FUZZ_CHECK(m->modifiers.control == ((event.key.state & GDK_CONTROL_MASK) != 0));
        FUZZ_CHECK(m->wParam ==
                   static_cast<std::uintptr_t>(ui::gtk::VirtualKeyFromKeyval(event.key.keyval)));
        // After the translation the set must hold the key exactly when this was a press, so a
        // release of a key that was never pressed has to leave it absent too. The transition bit
        // checked next is the reverse: clear for a press, set for a release.
        FUZZ_CHECK(keysDown.contains(event.key.hardware_keycode) == press);
        FUZZ_CHECK(((m->lParam & ui::kKeyTransitionBit) == 0) == press);
        break;
      }
      case GDK_BUTTON_PRESS:
      case GDK_2BUTTON_PRESS:
      case GDK_3BUTTON_PRESS:
      case GDK_BUTTON_RELEASE: {
        // Which buttons the client hears is the unit tests' business; each one it hears
        // gives a button message with the pointer's place.
        FUZZ_CHECK((event.type == GDK_BUTTON_PRESS) ==
                   (pressKind && pressKind != ui::gtk::PressKind::kRepeat));
        if (!m) break;
        const GdkEventButton& b = event.button;
        if (event.type != GDK_BUTTON_RELEASE) {
          const bool isDouble = pressKind == ui::gtk::PressKind::kDoubleClick;
          // A double click is numbered two above the press of the same button, as 0x0203 is above
          // 0x0201, so taking 2 off lets both kinds of press share one entry in lastDouble.
          const std::uint32_t down = isDouble ? m->message - 2 : m->message;
          // Three quick presses must come out as plain, double, plain: the third finds its button
          // in lastDouble and may not be double again. A plain press clears the entry, so a fourth
          // may be.
          FUZZ_CHECK(!(isDouble && lastDouble.contains(down)));
          if (isDouble) {
            lastDouble.insert(down);
          } else {
            lastDouble.erase(down);
          }
        }
        // The lower bound is strict, so a button event that came out as a mouse move would fail.
        FUZZ_CHECK(m->message > ui::kWmMouseMove && m->message <= ui::kWmXButtonDblClk);
        FUZZ_CHECK(m->time == b.time);
        CheckPointer(*m, b.x, b.y, b.x_root, b.y_root);
        CheckOverEdge(in, *m);
        break;
      }
      case GDK_MOTION_NOTIFY: {
        const GdkEventMotion& motion = event.motion;
        // Unlike a button, which may go unheard, motion must give a message whatever its
        // coordinates are, NaN included.
        FUZZ_CHECK(m.has_value());
        FUZZ_CHECK(m->message == ui::kWmMouseMove && m->time == motion.time);
        CheckPointer(*m, motion.x, motion.y, motion.x_root, motion.y_root);
        CheckOverEdge(in, *m);
        break;
      }
      default:
        // Scrolling, crossing, focus and the rest have no message here.
        FUZZ_CHECK(!m.has_value());
    }
  }
  return 0;
}
