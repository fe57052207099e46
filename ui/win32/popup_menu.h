#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>

#include "ui/menu.h"

namespace ui::win32 {

// Shows the lines as a popup menu with its top-left corner at a screen point, owned by owner
// (a window of this thread), until it closes; the index of the row picked, if one was.
std::optional<std::size_t> TrackMenu(HWND owner, std::span<const MenuLine> lines, POINT at);

}  // namespace ui::win32
