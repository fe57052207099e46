#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <functional>
#include <span>

#include "ui/menu.h"
#include "ui/types.h"

namespace ui::gtk {

// Replaces the rows of menu with one row per line: the caption, and the shortcut's text
// right-aligned; activating a row calls onActivate(row, data).
void FillMenu(GtkMenuShell* menu, std::span<const MenuLine> lines, GCallback onActivate,
              gpointer data);
// A new menu (floating) with such rows.
GtkWidget* NewMenu(std::span<const MenuLine> lines, GCallback onActivate, gpointer data);
// The index of a row of a menu made by NewMenu.
std::size_t RowIndex(GtkMenuItem* row);

// Pops a menu up with its top-left corner at a screen point and returns at once; chosen runs
// from the main loop once the menu has closed, if a row was activated.
void ShowPopupMenu(std::span<const MenuLine> lines, Point at,
                   std::function<void(std::size_t)> chosen);

}  // namespace ui::gtk
