#pragma once

#include "ui/types.h"

namespace ui {

// A window moved (not sized) into an area of the screen: each way it fits, it lies inside the
// area; each way it is longer than the area, its top or left edge is the area's.
Rect KeptInside(const Rect& window, const Rect& area);

// The same, but each way the window is longer than the area, the part of it that must be
// reached (in the window's own coordinates) is centred in the area instead; a part longer than
// the area starts where the area starts.
Rect KeptInside(const Rect& window, const Rect& part, const Rect& area);

}  // namespace ui
