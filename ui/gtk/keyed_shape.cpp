#include "ui/gtk/keyed_shape.h"

#include <cstdint>
#include <utility>

namespace ui::gtk {

// Where a compositor draws the windows, the window's shape may be ignored (Xwayland): the
// key colour's pixels are then see-through by their alpha too. A window GTK paints declares
// all of itself opaque, and a compositor that trusts that (mutter) shows the cleared pixels
// black: the window paints itself, and declares nothing.
void KeyedShape::SetKey(std::optional<Color> key) {
  key_ = key;
  GdkScreen* screen = gtk_widget_get_screen(window_);
  GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
  seeThroughKey_ = key && rgba != nullptr && gdk_screen_is_composited(screen) &&
                   !gtk_widget_get_realized(window_);
  if (seeThroughKey_) {
    gtk_widget_set_visual(window_, rgba);
    gtk_widget_set_app_paintable(window_, TRUE);
  }
  painted_.reset();
  shape_.reset();
  firstFrame_.reset();
  if (!key) {
    gtk_widget_shape_combine_region(window_, nullptr);
    gtk_widget_input_shape_combine_region(window_, nullptr);
  }
}

// The first frame painted ahead serves unless the window has changed size since.
void KeyedShape::Draw(cairo_t* cr, const GdkRectangle& area, const Paint& paint) {
  GtkWidget* clientArea = GTK_WIDGET(clientArea_);
  if (auto frame = std::move(firstFrame_);
      frame &&
      cairo_image_surface_get_width(frame.get()) == gtk_widget_get_allocated_width(clientArea) &&
      cairo_image_surface_get_height(frame.get()) == gtk_widget_get_allocated_height(clientArea)) {
    PaintKeyed(cr, frame.get(), 0, 0);
    return;
  }
  cairo_surface_t* surface = OffscreenSurface(area.width, area.height);
  cairo_t* offscreen = cairo_create(surface);
  cairo_translate(offscreen, -area.x, -area.y);
  paint(offscreen);
  cairo_destroy(offscreen);
  UpdateShape(surface, area);
  PaintKeyed(cr, surface, area.x, area.y);
  cairo_surface_destroy(surface);
}

// A see-through key colour's pixels replace what the window held there.
void KeyedShape::PaintKeyed(cairo_t* cr, cairo_surface_t* surface, int x, int y) const {
  if (seeThroughKey_) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface, x, y);
  cairo_paint(cr);
}

// Pixels we can read, in memory the X server copies from directly when they are drawn to the
// window (shared memory where it has it): no second copy of each paint on its way.
cairo_surface_t* KeyedShape::OffscreenSurface(int width, int height) const {
  return gdk_window_create_similar_image_surface(gtk_widget_get_window(window_),
                                                 CAIRO_FORMAT_ARGB32, width, height, 1);
}

// Realising the window lays it out at its size.
void KeyedShape::PaintAhead(const Paint& paint) {
  gtk_widget_realize(window_);
  const GdkRectangle area{0, 0, gtk_widget_get_allocated_width(GTK_WIDGET(clientArea_)),
                          gtk_widget_get_allocated_height(GTK_WIDGET(clientArea_))};
  cairo_surface_t* surface = OffscreenSurface(area.width, area.height);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  UpdateShape(surface, area);
  firstFrame_.reset(surface);
}

// The window keeps every pixel that is not the key colour, and every child window. A paint of
// part of the window changes the shape of that part only. A see-through key colour's pixels
// are cleared.
void KeyedShape::UpdateShape(cairo_surface_t* surface, const GdkRectangle& area) {
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const std::uint32_t key =
      0xFF000000U | (std::uint32_t{key_->r} << 16) | (std::uint32_t{key_->g} << 8) | key_->b;
  if (!painted_) painted_.reset(cairo_region_create());
  cairo_region_subtract_rectangle(painted_.get(), &area);
  for (int y = 0; y < area.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < area.width;) {
      if (row[x] == key) {
        if (seeThroughKey_) row[x] = 0;
        ++x;
        continue;
      }
      const int start = x;
      while (x < area.width && row[x] != key) ++x;
      const cairo_rectangle_int_t run{area.x + start, area.y + y, x - start, 1};
      cairo_region_union_rectangle(painted_.get(), &run);
    }
  }
  if (seeThroughKey_) cairo_surface_mark_dirty(surface);
  Region shape(cairo_region_copy(painted_.get()));
  GList* children = gtk_container_get_children(GTK_CONTAINER(clientArea_));
  for (GList* child = children; child != nullptr; child = child->next) {
    auto* widget = static_cast<GtkWidget*>(child->data);
    if (!gtk_widget_get_visible(widget)) continue;
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    cairo_region_union_rectangle(shape.get(), &allocation);
  }
  g_list_free(children);
  if (shape_ && cairo_region_equal(shape.get(), shape_.get())) return;
  shape_ = std::move(shape);
  gtk_widget_shape_combine_region(window_, shape_.get());
  gtk_widget_input_shape_combine_region(window_, shape_.get());
}

}  // namespace ui::gtk
