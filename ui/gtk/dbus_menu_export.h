#pragma once

#include <libdbusmenu-glib/dbusmenu-glib.h>

#include <cstddef>
#include <functional>
#include <span>

#include "ui/menu.h"

namespace ui::gtk {

// A menu on the session bus as com.canonical.dbusmenu, through libdbusmenu-glib's server: panels
// read its rows and show the menu themselves, and report the row chosen.
class DbusMenuExport {
 public:
  DbusMenuExport(const char* path, std::function<void(std::size_t)> chosen);
  ~DbusMenuExport();
  DbusMenuExport(const DbusMenuExport&) = delete;
  DbusMenuExport& operator=(const DbusMenuExport&) = delete;

  void SetRows(std::span<const MenuLine> lines);

 private:
  static void OnRowActivated(DbusmenuMenuitem* row, guint timestamp, gpointer self);

  std::function<void(std::size_t)> chosen_;
  DbusmenuServer* server_;
  DbusmenuMenuitem* root_;
};

}  // namespace ui::gtk
