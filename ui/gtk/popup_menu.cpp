/*
 * Builds GTK menus from MenuLine lists and shows one as a popup that reports the chosen row's
 * index. ShowPopupMenu returns without waiting: an OpenMenu on the heap carries the callback
 * through the signal handlers, OnActivate records the row, and OnDeactivate queues Finish, which
 * releases the menu and calls back. FillMenu, NewMenu and RowIndex also work with a caller's own
 * activate handler.
 */
#include "ui/gtk/popup_menu.h"

#include <gtk/gtk.h>

#include <optional>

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

// The menu needs a window of ours to be placed against: the active one, else any shown one.
GdkWindow* AnchorWindow() {
  GdkWindow* anchor = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    auto* window = static_cast<GtkWindow*>(item->data);
    if (gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL ||
        !gtk_widget_get_mapped(GTK_WIDGET(window))) {
      continue;
    }
    // The first mapped toplevel is kept until an active one replaces it.
    if (anchor == nullptr || gtk_window_is_active(window)) {
      anchor = gtk_widget_get_window(GTK_WIDGET(window));
    }
  }
  g_list_free(windows);
  return anchor;
}

void OnActivate(GtkMenuItem* row, gpointer open) {
  static_cast<OpenMenu*>(open)->row = RowIndex(row);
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

void FillMenu(GtkMenuShell* menu, std::span<const MenuLine> lines, GCallback onActivate,
              gpointer data) {
  gtk_container_foreach(
      GTK_CONTAINER(menu), [](GtkWidget* row, gpointer) { gtk_widget_destroy(row); }, nullptr);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    GtkWidget* row = MenuRow(lines[index]);
    // Index 0 is stored as a null pointer, so RowIndex also gives 0 for a row that never had an
    // index set.
    g_object_set_data(G_OBJECT(row), kIndexKey, GSIZE_TO_POINTER(index));
    g_signal_connect(row, "activate", onActivate, data);
    gtk_menu_shell_append(menu, row);
    gtk_widget_show(row);
  }
}

GtkWidget* NewMenu(std::span<const MenuLine> lines, GCallback onActivate, gpointer data) {
  GtkWidget* menu = gtk_menu_new();
  FillMenu(GTK_MENU_SHELL(menu), lines, onActivate, data);
  return menu;
}

std::size_t RowIndex(GtkMenuItem* row) {
  return GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(row), kIndexKey));
}

void ShowPopupMenu(std::span<const MenuLine> lines, Point at,
                   std::function<void(std::size_t)> chosen) {
  GdkWindow* anchor = AnchorWindow();
  if (anchor == nullptr || lines.empty()) return;
  auto* open = new OpenMenu{nullptr, std::move(chosen), std::nullopt};
  open->menu = NewMenu(lines, G_CALLBACK(OnActivate), open);
  // Our own reference keeps the menu valid until Finish has destroyed it and lets go.
  g_object_ref_sink(open->menu);
  g_signal_connect(open->menu, "deactivate", G_CALLBACK(OnDeactivate), open);

  int originX = 0;
  int originY = 0;
  gdk_window_get_origin(anchor, &originX, &originY);
  // The rectangle is relative to the anchor: at (500, 300) with the anchor's origin at (120, 80)
  // gives (380, 220).
  const GdkRectangle point{at.x - originX, at.y - originY, 1, 1};
  GdkEvent* trigger = gtk_get_current_event();
  gtk_menu_popup_at_rect(GTK_MENU(open->menu), anchor, &point, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, trigger);
  if (trigger != nullptr) gdk_event_free(trigger);
}

}  // namespace ui::gtk
