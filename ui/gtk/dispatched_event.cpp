/*
 * Keeps a stack of events linked through previous_: the constructor pushes and the destructor
 * pops, so events must end in reverse order of their start.
 */
#include "ui/gtk/dispatched_event.h"

namespace ui::gtk {

DispatchedEvent* DispatchedEvent::current_ = nullptr;

DispatchedEvent::DispatchedEvent(std::optional<PressKind> press)
    : press_(press), previous_(current_) {
  current_ = this;
}

DispatchedEvent::~DispatchedEvent() { current_ = previous_; }

std::optional<PressKind> DispatchedEvent::CurrentPress() {
  return current_ != nullptr ? current_->press_ : std::nullopt;
}

bool DispatchedEvent::TakeCurrent() {
  if (current_ == nullptr) return false;
  // Marks the innermost event only.
  current_->taken_ = true;
  return true;
}

}  // namespace ui::gtk
