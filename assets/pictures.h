#pragma once

#include <string>
#include <string_view>

#include "controls/my_image.h"
#include "ui/bitmap.h"

namespace ui {
class Toolkit;
}

// A picture built into the executable, decoded by the toolkit.
ui::Bitmap LoadPicture(ui::Toolkit& toolkit, std::string_view name);

// The button's three skins: prefix_normal.bmp, prefix_over.bmp, prefix_down.bmp.
void LoadSkins(ui::Toolkit& toolkit, TGraphicControl1& button, const std::string& prefix);
