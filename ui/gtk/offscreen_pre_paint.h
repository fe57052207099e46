#pragma once

#include <gtk/gtk.h>

namespace ui::gtk {

// A hidden window's first frame, made ready while the program waits anyway: its window laid
// out and its fonts and glyphs loaded, so that showing it later costs less.
class OffscreenPrePaint {
 public:
  explicit OffscreenPrePaint(GtkWidget* window) : window_(window) {}
  ~OffscreenPrePaint();
  OffscreenPrePaint(const OffscreenPrePaint&) = delete;
  OffscreenPrePaint& operator=(const OffscreenPrePaint&) = delete;

  // Once the loop is idle; not for a window that has been realised already.
  void Schedule();

 private:
  static gboolean OnDue(gpointer self);

  GtkWidget* window_;
  guint source_ = 0;
};

}  // namespace ui::gtk
