#pragma once

#include <gdk/gdk.h>

#include <optional>

#include "ui/gtk/click_pairing.h"

namespace ui::gtk {

// The input event the toolkit is dispatching, delivered to GTK at most once: a browser that
// takes a key inside the application's filter delivers it there, and the toolkit's own
// dispatch after the filter then leaves it alone. Nested loops stack their events.
class EventDelivery {
 public:
  EventDelivery(GdkEvent* event, std::optional<PressKind> press);
  ~EventDelivery();
  EventDelivery(const EventDelivery&) = delete;
  EventDelivery& operator=(const EventDelivery&) = delete;

  // Hands the event to GTK unless that was done already.
  void Deliver();
  // Deliver on the event being dispatched now; false when there is none.
  static bool DeliverCurrent();
  // How the button press being dispatched now pairs with the one before; nothing when no press
  // is being dispatched.
  static std::optional<PressKind> CurrentPress();

 private:
  GdkEvent* event_;
  std::optional<PressKind> press_;
  bool delivered_ = false;
  EventDelivery* previous_;
  // Process-wide: GTK dispatches one event at a time, on its one thread.
  static EventDelivery* current_;
};

}  // namespace ui::gtk
