/*
 * Backs a check box and a list box with stock GTK widgets. The list box keeps its strings in a
 * GtkListStore shown by a tree view inside the scrolled window that serves as the peer's widget;
 * adding, counting and reading all go to that store, and rows are addressed by position from 0.
 */
#include "ui/gtk/native_controls.h"

#include <string>

namespace ui::gtk {

GtkCheckBoxPeer::GtkCheckBoxPeer(GtkWidgetPeer& parent)
    : GtkWidgetPeer(gtk_check_button_new(), &parent, nullptr) {}

void GtkCheckBoxPeer::SetChecked(bool checked) {
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget()), checked);
}

bool GtkCheckBoxPeer::Checked() const {
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget())) != FALSE;
}

// The view is built from rows_, so rows_ must stay declared before view_ in the class.
GtkListBoxPeer::GtkListBoxPeer(GtkWidgetPeer& parent)
    : GtkWidgetPeer(gtk_scrolled_window_new(nullptr, nullptr), &parent, nullptr),
      rows_(gtk_list_store_new(1, G_TYPE_STRING)),
      view_(gtk_tree_view_new_with_model(GTK_TREE_MODEL(rows_))),
      renderer_(gtk_cell_renderer_text_new()) {
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
  // A list box of the system has no type-ahead search box.
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view_), FALSE);
  gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view_), -1, nullptr, renderer_, "text",
                                              0, nullptr);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(Widget()), GTK_SHADOW_IN);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Widget()), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  gtk_container_add(GTK_CONTAINER(Widget()), view_);
  gtk_widget_show(view_);
}

// Drops only the reference from gtk_list_store_new; the tree view holds its own.
GtkListBoxPeer::~GtkListBoxPeer() { g_object_unref(rows_); }

// Fonts here are taller than their pixel height (CJK fallbacks especially): the text is
// centred in its row so that only the line's empty margins are cut.
void GtkListBoxPeer::SetItemHeight(int height) {
  gtk_cell_renderer_set_padding(renderer_, 2, 0);
  gtk_cell_renderer_set_alignment(renderer_, 0, 0.5F);
  gtk_cell_renderer_set_fixed_size(renderer_, -1, height);
}

void GtkListBoxPeer::AddItem(std::string_view text) {
  const std::string value(text);
  // The first -1 appends the row; 0 is the column, and the last -1 ends the column list.
  gtk_list_store_insert_with_values(rows_, nullptr, -1, 0, value.c_str(), -1);
}

std::size_t GtkListBoxPeer::ItemCount() const {
  return static_cast<std::size_t>(gtk_tree_model_iter_n_children(GTK_TREE_MODEL(rows_), nullptr));
}

std::string GtkListBoxPeer::Item(std::size_t index) const {
  GtkTreeIter row;
  // An index past the last row gives an empty string, just as an empty row does.
  if (!gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(rows_), &row, nullptr,
                                     static_cast<gint>(index))) {
    return {};
  }
  gchar* text = nullptr;
  // Hands out a copy of the string, which is why it is freed below.
  gtk_tree_model_get(GTK_TREE_MODEL(rows_), &row, 0, &text, -1);
  std::string value = text != nullptr ? text : "";
  g_free(text);
  return value;
}

}  // namespace ui::gtk
