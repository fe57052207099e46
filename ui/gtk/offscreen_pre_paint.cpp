#include "ui/gtk/offscreen_pre_paint.h"

namespace ui::gtk {

OffscreenPrePaint::~OffscreenPrePaint() {
  if (source_ != 0) g_source_remove(source_);
}

void OffscreenPrePaint::Schedule() {
  if (source_ != 0 || gtk_widget_get_realized(window_)) return;
  source_ = g_idle_add(OnDue, this);
}

namespace {

// Hidden children too: a browser that shows later then only maps its window.
void RealizeTree(GtkWidget* widget, gpointer /*data*/) {
  gtk_widget_realize(widget);
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), RealizeTree, nullptr);
}

// Our containers paint through their draw handlers, hidden ones too: they may show later.
void PaintTree(GtkWidget* widget, gpointer cr) {
  if (GTK_IS_LAYOUT(widget)) {
    gboolean handled = FALSE;
    g_signal_emit_by_name(widget, "draw", cr, &handled);
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), PaintTree, cr);
}

}  // namespace

// Realising the window lays it out at its size first. One paint off screen, on a surface
// like the window's own, loads the fonts and glyphs of its first frame now: the first use of
// a fallback font for the caption costs more than the rest of that frame.
gboolean OffscreenPrePaint::OnDue(gpointer self) {
  auto* prePaint = static_cast<OffscreenPrePaint*>(self);
  prePaint->source_ = 0;
  GtkWidget* window = prePaint->window_;
  if (gtk_widget_get_visible(window)) return G_SOURCE_REMOVE;
  RealizeTree(window, nullptr);
  cairo_surface_t* surface = gdk_window_create_similar_surface(
      gtk_widget_get_window(window), CAIRO_CONTENT_COLOR_ALPHA,
      gtk_widget_get_allocated_width(window), gtk_widget_get_allocated_height(window));
  cairo_t* cr = cairo_create(surface);
  PaintTree(window, cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return G_SOURCE_REMOVE;
}

}  // namespace ui::gtk
