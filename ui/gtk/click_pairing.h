#pragma once

#include <gdk/gdk.h>

#include <optional>

namespace ui::gtk {

enum class PressKind {
  kDown,
  kDoubleClick,
  // GDK's own double or triple press, which repeats a press already reported.
  kRepeat,
};

// Pairs presses two by two as the system does: a press of the same button in the same window,
// soon after a plain press and near it, is a double click, and the press after a double click
// is plain again. GDK counts on to a triple press and starts over at the fourth, so a second
// quick double click would otherwise come as two plain presses.
class ClickPairing {
 public:
  ClickPairing(guint32 doubleClickTime, int doubleClickDistance)
      : time_(doubleClickTime), distance_(doubleClickDistance) {}

  // What a button press is; nothing for other events. Call once for each event, in order.
  std::optional<PressKind> Pair(const GdkEvent& event);

 private:
  guint32 time_;
  int distance_;
  std::optional<GdkEventButton> lastPlain_;
};

}  // namespace ui::gtk
