#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "ui/menu.h"
#include "ui/types.h"

namespace ui::gtk {

// Pops a menu up with its top-left corner at a screen point and returns at once; chosen runs
// from the main loop once the menu has closed, if a row was activated. False when it opens
// none: no rows, or nothing to place it against (no window of ours is shown, and the window
// system is not X11, whose screen can take it).
bool ShowPopupMenu(std::span<const MenuLine> lines, Point at,
                   std::function<void(std::size_t)> chosen);

}  // namespace ui::gtk
