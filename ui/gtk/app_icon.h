#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ui::gtk {

// One picture of the application icon: a PNG of size × size pixels.
struct IconPicture {
  int size;
  std::span<const std::uint8_t> png;
};
using AppIcon = std::vector<IconPicture>;

// Every window of the application shows the icon: title bar, taskbar, switcher and dock.
void SetDefaultWindowIcon(const AppIcon& icon);

// Puts the icon into the user's icon theme below dataHome (the XDG data folder) under name, one
// picture per size; failures are silent.
void InstallThemeIcon(const AppIcon& icon, const std::string& dataHome, const std::string& name);

}  // namespace ui::gtk
