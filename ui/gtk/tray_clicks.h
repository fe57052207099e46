#pragma once

#include <functional>

#include "ui/types.h"

namespace ui::gtk {

// What a click on the tray icon asks for, whichever shows the icon (a panel, an XEmbed tray).
struct TrayClicks {
  // The left click (and the middle one, which panels report as a secondary activation).
  std::function<void()> activate;
  // The right click where the icon's own menu is to open at a screen point; false where no
  // menu can open there.
  std::function<bool(Point at)> openMenu;
};

}  // namespace ui::gtk
