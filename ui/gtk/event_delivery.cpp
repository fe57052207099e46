#include "ui/gtk/event_delivery.h"

#include <gtk/gtk.h>

namespace ui::gtk {

EventDelivery* EventDelivery::current_ = nullptr;

EventDelivery::EventDelivery(GdkEvent* event, std::optional<PressKind> press)
    : event_(event), press_(press), previous_(current_) {
  current_ = this;
}

EventDelivery::~EventDelivery() { current_ = previous_; }

void EventDelivery::Deliver() {
  if (delivered_) return;
  // Marked first: GTK may run a nested loop that asks again for this same event.
  delivered_ = true;
  gtk_main_do_event(event_);
}

std::optional<PressKind> EventDelivery::CurrentPress() {
  return current_ != nullptr ? current_->press_ : std::nullopt;
}

bool EventDelivery::DeliverCurrent() {
  if (current_ == nullptr) return false;
  current_->Deliver();
  return true;
}

}  // namespace ui::gtk
