#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "ui/gtk/gtk_widget_peer.h"

namespace {

// A window, a 50x50 frame at 10,10 in it, and in the frame a 60x60 opaque widget at -3,-3: the
// frame cuts off the widget's edges, and what lies under them must still be painted.
TEST(OpaqueWidgetTest, CoversOnlyWhatShowsOfIt) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* form = gtk_layout_new(nullptr, nullptr);
  GtkWidget* frame = gtk_layout_new(nullptr, nullptr);
  GtkWidget* opaque = gtk_layout_new(nullptr, nullptr);
  gtk_widget_set_size_request(form, 100, 100);
  gtk_widget_set_size_request(frame, 50, 50);
  gtk_widget_set_size_request(opaque, 60, 60);
  gtk_container_add(GTK_CONTAINER(window), form);
  gtk_layout_put(GTK_LAYOUT(form), frame, 10, 10);
  gtk_layout_put(GTK_LAYOUT(frame), opaque, -3, -3);
  ui::gtk::MarkOpaque(opaque);
  gtk_widget_show_all(window);
  while (gtk_events_pending()) gtk_main_iteration();

  const struct {
    GdkRectangle area;
    bool covered;
  } cases[] = {
      {{12, 12, 20, 20}, true},  // inside the frame
      {{10, 10, 50, 50}, true},  // the whole frame
      {{8, 8, 4, 4}, false},     // the widget's edge, cut off by the frame
      {{50, 50, 15, 5}, false},  // reaching past the frame
      {{80, 80, 5, 5}, false},   // elsewhere on the form
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::gtk::UnderOpaqueWidget(form, c.area), c.covered)
        << c.area.x << "," << c.area.y << " " << c.area.width << "x" << c.area.height;
  }
  gtk_widget_hide(frame);
  EXPECT_FALSE(ui::gtk::UnderOpaqueWidget(form, {12, 12, 20, 20})) << "hidden";
  gtk_widget_destroy(window);
}

}  // namespace
