#include "ui/gtk/dbus_menu_export.h"

#include <utility>

namespace ui::gtk {

namespace {

constexpr const char* kIndexKey = "veshara-row";

}  // namespace

DbusMenuExport::DbusMenuExport(const char* path, std::function<void(std::size_t)> chosen)
    : chosen_(std::move(chosen)),
      server_(dbusmenu_server_new(path)),
      root_(dbusmenu_menuitem_new()) {
  dbusmenu_server_set_root(server_, root_);
}

DbusMenuExport::~DbusMenuExport() {
  SetRows({});
  g_object_unref(server_);
  g_object_unref(root_);
}

// A shortcut's text would promise a key that a panel's menu does not pass on to us.
void DbusMenuExport::SetRows(std::span<const MenuLine> lines) {
  // The server may still hold a row that was chosen: it reports to us no more.
  GList* old = dbusmenu_menuitem_take_children(root_);
  for (GList* row = old; row != nullptr; row = row->next) {
    g_signal_handlers_disconnect_by_data(row->data, this);
  }
  g_list_free_full(old, g_object_unref);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    DbusmenuMenuitem* row = dbusmenu_menuitem_new();
    dbusmenu_menuitem_property_set(row, DBUSMENU_MENUITEM_PROP_LABEL, lines[index].caption.c_str());
    g_object_set_data(G_OBJECT(row), kIndexKey, GSIZE_TO_POINTER(index));
    g_signal_connect(row, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED, G_CALLBACK(OnRowActivated),
                     this);
    dbusmenu_menuitem_child_append(root_, row);
    g_object_unref(row);
  }
}

void DbusMenuExport::OnRowActivated(DbusmenuMenuitem* row, guint /*timestamp*/, gpointer self) {
  static_cast<DbusMenuExport*>(self)->chosen_(
      GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(row), kIndexKey)));
}

}  // namespace ui::gtk
