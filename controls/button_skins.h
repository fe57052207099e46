#pragma once

#include <string>

#include "controls/my_image.h"

namespace ui {
class Toolkit;
}

// Gives button its three skins from the built-in pictures prefix_normal.bmp, prefix_over.bmp
// and prefix_down.bmp.
void LoadSkins(ui::Toolkit& toolkit, TGraphicControl1& button, const std::string& prefix);
