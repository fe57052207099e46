#include "ui/gtk/popup_menu.h"

#include <gtk/gtk.h>

#include <optional>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace ui::gtk {

namespace {

struct OpenMenu {
  GtkWidget* menu;
  std::function<void(std::size_t)> chosen;
  std::optional<std::size_t> row;
};

constexpr const char* kIndexKey = "veshara-row";

GtkWidget* MenuRow(const MenuLine& line) {
  GtkWidget* row = gtk_menu_item_new_with_label(line.caption.c_str());
  guint key = 0;
  GdkModifierType modifiers{};
  gtk_accelerator_parse(line.shortcutText.c_str(), &key, &modifiers);
  // Text that does not parse as an accelerator leaves key at 0, and the row then shows no
  // shortcut. The label only displays it; no key is bound here.
  if (key != 0) {
    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(row))), key, modifiers);
  }
  return row;
}

// The menu needs a window to be placed against: the active one of ours, else any shown one;
// with none shown (the game window hidden to the tray), the X screen's root.
GdkWindow* AnchorWindow() {
  GdkWindow* anchor = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    auto* window = static_cast<GtkWindow*>(item->data);
    if (gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL ||
        !gtk_widget_get_mapped(GTK_WIDGET(window))) {
      continue;
    }
    if (anchor == nullptr || gtk_window_is_active(window)) {
      anchor = gtk_widget_get_window(GTK_WIDGET(window));
    }
  }
  g_list_free(windows);
#ifdef GDK_WINDOWING_X11
  if (anchor == nullptr && GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
    anchor = gdk_get_default_root_window();
  }
#endif
  return anchor;
}

// GTK takes the pointer and keyboard for the menu from the event that opened it; a panel's
// request over the bus comes with none, and stands for a press of the pointer.
GdkEvent* TriggerEvent(GdkWindow* anchor) {
  GdkEvent* event = gtk_get_current_event();
  if (event != nullptr) return event;
  event = gdk_event_new(GDK_BUTTON_PRESS);
  event->button.window = GDK_WINDOW(g_object_ref(anchor));
  event->button.time = GDK_CURRENT_TIME;
  gdk_event_set_device(
      event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(anchor))));
  return event;
}

void OnActivate(GtkMenuItem* row, gpointer open) {
  static_cast<OpenMenu*>(open)->row = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(row), kIndexKey));
}

GtkWidget* NewMenu(std::span<const MenuLine> lines, OpenMenu* open) {
  GtkWidget* menu = gtk_menu_new();
  for (std::size_t index = 0; index < lines.size(); ++index) {
    GtkWidget* row = MenuRow(lines[index]);
    g_object_set_data(G_OBJECT(row), kIndexKey, GSIZE_TO_POINTER(index));
    g_signal_connect(row, "activate", G_CALLBACK(OnActivate), open);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), row);
    gtk_widget_show(row);
  }
  return menu;
}

// A menu closes before its chosen row activates: the result is read once both are done.
gboolean Finish(gpointer data) {
  auto* open = static_cast<OpenMenu*>(data);
  gtk_widget_destroy(open->menu);
  g_object_unref(open->menu);
  // row is still empty when the menu was dismissed without a choice, and chosen is then not
  // called.
  if (open->row) open->chosen(*open->row);
  delete open;
  return G_SOURCE_REMOVE;
}

void OnDeactivate(GtkMenuShell*, gpointer open) { g_idle_add(Finish, open); }

}  // namespace

bool ShowPopupMenu(std::span<const MenuLine> lines, Point at,
                   std::function<void(std::size_t)> chosen) {
  GdkWindow* anchor = AnchorWindow();
  if (anchor == nullptr || lines.empty()) return false;
  auto* open = new OpenMenu{nullptr, std::move(chosen), std::nullopt};
  open->menu = NewMenu(lines, open);
  g_object_ref_sink(open->menu);
  g_signal_connect(open->menu, "deactivate", G_CALLBACK(OnDeactivate), open);

  int originX = 0;
  int originY = 0;
  gdk_window_get_origin(anchor, &originX, &originY);
  const GdkRectangle point{at.x - originX, at.y - originY, 1, 1};
  GdkEvent* trigger = TriggerEvent(anchor);
  gtk_menu_popup_at_rect(GTK_MENU(open->menu), anchor, &point, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, trigger);
  gdk_event_free(trigger);
  return true;
}

}  // namespace ui::gtk
