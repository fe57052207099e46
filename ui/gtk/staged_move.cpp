#include "ui/gtk/staged_move.h"

#include <utility>

namespace ui::gtk {

bool StagedMove::MoveNow(const Rect& target, std::optional<Rect> current) {
  waiting_.reset();
  if (!current || (target.width >= current->width && target.height >= current->height)) {
    return true;
  }
  waiting_ = Point{target.left, target.top};
  waitingWidth_ = current->width;
  waitingHeight_ = current->height;
  return false;
}

// Any size but the one it waited at: the window manager may not give the size asked for.
std::optional<Point> StagedMove::Resized(int width, int height) {
  if (!waiting_ || (width == waitingWidth_ && height == waitingHeight_)) return std::nullopt;
  return std::exchange(waiting_, std::nullopt);
}

}  // namespace ui::gtk
