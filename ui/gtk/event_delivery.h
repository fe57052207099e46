#pragma once

#include <gdk/gdk.h>

namespace ui::gtk {

// The input event the toolkit is dispatching, delivered to GTK at most once: a browser that
// takes a key inside the application's filter delivers it there, and the toolkit's own
// dispatch after the filter then leaves it alone. Nested loops stack their events.
class EventDelivery {
 public:
  explicit EventDelivery(GdkEvent* event);
  ~EventDelivery();
  EventDelivery(const EventDelivery&) = delete;
  EventDelivery& operator=(const EventDelivery&) = delete;

  // Hands the event to GTK unless that was done already.
  void Deliver();
  // Deliver on the event being dispatched now; false when there is none.
  static bool DeliverCurrent();

 private:
  GdkEvent* event_;
  bool delivered_ = false;
  EventDelivery* previous_;
  // Process-wide: GTK dispatches one event at a time, on its one thread.
  static EventDelivery* current_;
};

}  // namespace ui::gtk
