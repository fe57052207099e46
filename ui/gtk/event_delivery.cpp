#include "ui/gtk/event_delivery.h"

#include <gtk/gtk.h>

namespace ui::gtk {

EventDelivery* EventDelivery::current_ = nullptr;

EventDelivery::EventDelivery(GdkEvent* event) : event_(event), previous_(current_) {
  current_ = this;
}

EventDelivery::~EventDelivery() { current_ = previous_; }

void EventDelivery::Deliver() {
  if (delivered_) return;
  // Marked first: GTK may run a nested loop that asks again for this same event.
  delivered_ = true;
  gtk_main_do_event(event_);
}

bool EventDelivery::DeliverCurrent() {
  if (current_ == nullptr) return false;
  current_->Deliver();
  return true;
}

}  // namespace ui::gtk
