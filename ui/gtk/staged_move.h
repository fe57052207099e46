#pragma once

#include <optional>

#include "ui/types.h"

namespace ui::gtk {

// A window that shrinks and moves at once is sized first and moved once the window manager has
// given it the new size: window managers that keep a window inside the work area (mutter, KWin
// through Xwayland) would clamp a move of the window at its old size.
class StagedMove {
 public:
  // Whether the move to target's place may go now, for a window that is shown at current
  // (none when it is not on screen); otherwise it waits for Resized.
  bool MoveNow(const Rect& target, std::optional<Rect> current);
  // The window manager gave the window width x height: the place it waited for, if it did.
  std::optional<Point> Resized(int width, int height);

 private:
  std::optional<Point> waiting_;
  int waitingWidth_ = 0;
  int waitingHeight_ = 0;
};

}  // namespace ui::gtk
