#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>

#include "ui/types.h"

namespace ui::gtk {

// A window whose pixels of one colour, its key, are cut out of it: they show what lies behind
// the window, and clicks there go through to it. The window is painted off screen first, so
// that the key colour's pixels can be found.
class KeyedShape {
 public:
  using Paint = std::function<void(cairo_t*)>;

  // clientArea: the window's only child; its visible children always belong to the shape.
  KeyedShape(GtkWidget* window, GtkLayout* clientArea) : window_(window), clientArea_(clientArea) {}

  // None: the window is whole again.
  void SetKey(std::optional<Color> key);
  bool Keyed() const { return key_.has_value(); }
  // No outline yet: the next paint must take all of the window.
  bool Unpainted() const { return key_ && !painted_; }
  // Paints area of the window through paint and draws what the key leaves of it on cr.
  void Draw(cairo_t* cr, const GdkRectangle& area, const Paint& paint);
  // Gives a window that is not mapped yet its outline, and keeps the paint for the first frame.
  void PaintAhead(const Paint& paint);
  // The first frame painted ahead is stale once the window is hidden.
  void ForgetFirstFrame() { firstFrame_.reset(); }

 private:
  void PaintKeyed(cairo_t* cr, cairo_surface_t* surface, int x, int y) const;
  void UpdateShape(cairo_surface_t* surface, const GdkRectangle& area);
  cairo_surface_t* OffscreenSurface(int width, int height) const;

  GtkWidget* window_;
  GtkLayout* clientArea_;
  std::optional<Color> key_;
  bool seeThroughKey_ = false;
  struct RegionDeleter {
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
  };
  using Region = std::unique_ptr<cairo_region_t, RegionDeleter>;
  Region painted_;  // what the paints left opaque; none before the first
  Region shape_;    // the window's shape: the painted part and every child window
  struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  // The first frame, painted before the window was mapped.
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> firstFrame_;
};

}  // namespace ui::gtk
