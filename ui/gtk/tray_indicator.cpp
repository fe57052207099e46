/*
 * Subclasses AppIndicator to control and observe its fallback status icon. The library calls the
 * two overridden class methods when it wants the icon made or removed; they record the current
 * icon in the instance, and ShowsInXEmbedTray later combines that record with a live look for a
 * tray on the X server.
 */
#include "ui/gtk/tray_indicator.h"

#include <gdk/gdk.h>

#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <string>
#endif

namespace {

// The parent must stay the first member, since GObject treats a pointer to the instance as a
// pointer to its parent; the class struct follows the same rule.
struct TrayIndicator {
  AppIndicator parent;
  GtkStatusIcon* fallback;
};

struct TrayIndicatorClass {
  AppIndicatorClass parent;
};

G_DEFINE_TYPE(TrayIndicator, tray_indicator, APP_INDICATOR_TYPE)

bool OnX11() {
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(gdk_display_get_default());
#else
  return false;
#endif
}

// Off X11 the parent's method is not called, so no icon is made and the field stays null.
GtkStatusIcon* Fallback(AppIndicator* indicator) {
  if (!OnX11()) return nullptr;
  auto* self = reinterpret_cast<TrayIndicator*>(indicator);
  self->fallback = APP_INDICATOR_CLASS(tray_indicator_parent_class)->fallback(indicator);
  return self->fallback;
}

void Unfallback(AppIndicator* indicator, GtkStatusIcon* icon) {
  // The record is cleared before the parent's method disposes of the icon, so it does not outlast
  // it.
  reinterpret_cast<TrayIndicator*>(indicator)->fallback = nullptr;
  APP_INDICATOR_CLASS(tray_indicator_parent_class)->unfallback(indicator, icon);
}

void tray_indicator_class_init(TrayIndicatorClass* type) {
  auto* indicator = APP_INDICATOR_CLASS(type);
  indicator->fallback = Fallback;
  indicator->unfallback = Unfallback;
}

void tray_indicator_init(TrayIndicator* self) { self->fallback = nullptr; }

// An XEmbed tray manager owns the screen's system tray selection.
bool HasXEmbedTray() {
#ifdef GDK_WINDOWING_X11
  GdkDisplay* display = gdk_display_get_default();
  if (!GDK_IS_X11_DISPLAY(display)) return false;
  Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
  // Each screen has its own selection, so screen 0 gives _NET_SYSTEM_TRAY_S0.
  const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(xdisplay));
  return XGetSelectionOwner(xdisplay, XInternAtom(xdisplay, selection.c_str(), False)) != None;
#else
  return false;
#endif
}

}  // namespace

namespace ui::gtk {

AppIndicator* NewTrayIndicator(const char* id) {
  return APP_INDICATOR(g_object_new(tray_indicator_get_type(), "id", id, "category",
                                    "ApplicationStatus", "icon-name", "", nullptr));
}

// The cast holds only for an indicator made by NewTrayIndicator.
bool ShowsInXEmbedTray(AppIndicator* indicator) {
  return reinterpret_cast<TrayIndicator*>(indicator)->fallback != nullptr && HasXEmbedTray();
}

}  // namespace ui::gtk
