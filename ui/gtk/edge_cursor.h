#pragma once

#include <gdk/gdk.h>

namespace ui::gtk {

// A form's sizing cursor over one of its windows, whichever control that window belongs to.
// A cursor the window's owner sets meanwhile (the web view sets its own whenever the page asks)
// waits underneath, and the window shows it again when the pointer leaves the edge. One
// pointer, one edge at a time: it lives as long as the process.
class EdgeCursor {
 public:
  // name: a cursor of the theme ("e-resize"), a string that lives as long as the program.
  void Show(GdkWindow* window, const char* name);
  void Hide();

 private:
  static void OnCursorSet(GdkWindow* window, GParamSpec*, gpointer self);

  GdkWindow* window_ = nullptr;  // cleared when the window goes
  gulong watch_ = 0;
  GdkCursor* covered_ = nullptr;
  GdkCursor* shown_ = nullptr;
  const char* name_ = nullptr;
};

}  // namespace ui::gtk
