#pragma once

#include <string_view>

#include "ui/bitmap.h"

namespace ui {
class Toolkit;
}

// A picture built into the executable, decoded by the toolkit.
ui::Bitmap LoadPicture(ui::Toolkit& toolkit, std::string_view name);
