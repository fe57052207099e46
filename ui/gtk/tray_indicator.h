#pragma once

#include <libayatana-appindicator/app-indicator.h>

namespace ui::gtk {

// An Ayatana AppIndicator. Where no StatusNotifier host takes its item, the library falls back
// to an icon of its own in an XEmbed tray: on X11 it does so, and on Wayland, where there is no
// such tray (and the icon could only complain), it does not.
AppIndicator* NewTrayIndicator(const char* id);

// The indicator shows through that fallback: it has one, and an X11 tray is there to take it.
bool ShowsInXEmbedTray(AppIndicator* indicator);

}  // namespace ui::gtk
