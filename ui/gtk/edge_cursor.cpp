/*
 * Covers a window's own cursor with a sizing cursor and puts it back in Hide. The weak pointer,
 * the watch on the cursor property and the covered cursor all belong to window_, so Show calls
 * Hide before it takes another window.
 */
#include "ui/gtk/edge_cursor.h"

#include <string_view>

namespace ui::gtk {

namespace {

GdkCursor* Referenced(GdkCursor* cursor) {
  return cursor != nullptr ? GDK_CURSOR(g_object_ref(cursor)) : nullptr;
}

}  // namespace

void EdgeCursor::Show(GdkWindow* window, const char* name) {
  if (window != window_) {
    Hide();
    window_ = window;
    g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    covered_ = Referenced(gdk_window_get_cursor(window_));
    watch_ = g_signal_connect(window_, "notify::cursor", G_CALLBACK(OnCursorSet), this);
  }
  if (name_ != nullptr && std::string_view(name_) == name) return;
  name_ = name;
  g_clear_object(&shown_);
  // None when the theme lacks it: the window then shows its parent's.
  shown_ = gdk_cursor_new_from_name(gdk_window_get_display(window_), name);
  // This fires notify::cursor at once. OnCursorSet ignores it only because shown_ already holds
  // the new cursor.
  gdk_window_set_cursor(window_, shown_);
}

void EdgeCursor::OnCursorSet(GdkWindow* window, GParamSpec*, gpointer self) {
  auto* edge = static_cast<EdgeCursor*>(self);
  GdkCursor* set = gdk_window_get_cursor(window);
  if (set == edge->shown_) return;
  g_clear_object(&edge->covered_);
  edge->covered_ = Referenced(set);
  gdk_window_set_cursor(window, edge->shown_);
}

void EdgeCursor::Hide() {
  if (window_ != nullptr) {
    // Disconnected before the cursor is restored, or OnCursorSet would put shown_ straight back. A
    // destroyed window has already cleared window_, and only the references are dropped.
    g_signal_handler_disconnect(window_, watch_);
    gdk_window_set_cursor(window_, covered_);
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    window_ = nullptr;
  }
  g_clear_object(&covered_);
  g_clear_object(&shown_);
  name_ = nullptr;
}

}  // namespace ui::gtk
