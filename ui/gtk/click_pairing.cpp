/*
 * Sorts GDK button presses into plain presses, double clicks and repeats by comparing each with
 * the last unpaired press.
 */
#include "ui/gtk/click_pairing.h"

#include <cmath>

namespace ui::gtk {

std::optional<PressKind> ClickPairing::Pair(const GdkEvent& event) {
  switch (event.type) {
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
      return PressKind::kRepeat;
    case GDK_BUTTON_PRESS:
      break;
    default:
      return std::nullopt;
  }
  const GdkEventButton& press = event.button;
  // The unsigned time difference stays right when the 32-bit event clock wraps.
  const bool paired = lastPlain_ && lastPlain_->button == press.button &&
                      lastPlain_->window == press.window &&
                      press.time - lastPlain_->time <= time_ &&
                      std::abs(press.x_root - lastPlain_->x_root) <= distance_ &&
                      std::abs(press.y_root - lastPlain_->y_root) <= distance_;
  if (paired) {
    // Forgotten so that four quick presses give down, double, down, double.
    lastPlain_.reset();
    return PressKind::kDoubleClick;
  }
  lastPlain_ = press;
  return PressKind::kDown;
}

}  // namespace ui::gtk
