#pragma once

#include <optional>

#include "ui/gtk/click_pairing.h"

namespace ui::gtk {

// The input event the toolkit is dispatching, as the widgets and the browsers see it meanwhile:
// how a press pairs with the one before, and whether a browser took the key inside the
// application's filter, as the dialog manager hands a dialog its key. Nested loops stack their
// events.
class DispatchedEvent {
 public:
  explicit DispatchedEvent(std::optional<PressKind> press);
  ~DispatchedEvent();
  DispatchedEvent(const DispatchedEvent&) = delete;
  DispatchedEvent& operator=(const DispatchedEvent&) = delete;

  bool TakenByBrowser() const { return taken_; }

  // How the button press being dispatched now pairs with the one before; nothing when no press
  // is being dispatched.
  static std::optional<PressKind> CurrentPress();
  // A browser takes the event being dispatched now: it goes to its widget however the filter
  // ends. False when there is none.
  static bool TakeCurrent();

 private:
  std::optional<PressKind> press_;
  bool taken_ = false;
  DispatchedEvent* previous_;
  // Process-wide: GTK dispatches one event at a time, on its one thread.
  static DispatchedEvent* current_;
};

}  // namespace ui::gtk
