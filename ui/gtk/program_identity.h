#pragma once

namespace ui::gtk {

// How the desktop knows the client: by its program name (the windows' X resource name, the
// icon's name in the icon theme, the name of its data folders) and by its windows' class.
inline constexpr const char* kProgramName = "vesharaweb";
inline constexpr const char* kWindowClass = "VesharaWEB";

}  // namespace ui::gtk
