#include "ui/gtk/cairo_canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace ui::gtk {

namespace {

// A copy of the part of a picture, with the pixels of the transparent colour left out.
cairo_surface_t* KeyedCopy(const Bitmap& bitmap, const Rect& part, Color transparent) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.width, part.height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < part.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    const std::uint32_t* in =
        &bitmap.pixels[static_cast<std::size_t>(part.top + y) * bitmap.width + part.left];
    for (int x = 0; x < part.width; ++x) row[x] = WithoutKey(in[x], transparent);
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

// Scaled without smoothing: a smoothed edge would leave half-transparent pixels, and those
// blend with a window's key colour into a visible fringe. The picture's own pixels are drawn
// from where they are; a keyed picture is copied without its key colour, only the part that
// can land inside the clip (a pixel more on each side for the rounding).
void CairoCanvas::DrawBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& clip,
                             std::optional<Color> transparentColor) {
  if (!bitmap.Whole() || dest.width <= 0 || dest.height <= 0) return;
  cairo_save(cr_);
  cairo_rectangle(cr_, clip.left, clip.top, clip.width, clip.height);
  cairo_clip(cr_);
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  const double scaleX = static_cast<double>(bitmap.width) / dest.width;
  const double scaleY = static_cast<double>(bitmap.height) / dest.height;
  const auto source = [](double at, double scale, int size, int margin) {
    return std::clamp(static_cast<int>(std::floor(at * scale)) + margin, 0, size);
  };
  const int left = source(x1 - dest.left, scaleX, bitmap.width, -1);
  const int top = source(y1 - dest.top, scaleY, bitmap.height, -1);
  const int right = source(x2 - dest.left, scaleX, bitmap.width, 2);
  const int bottom = source(y2 - dest.top, scaleY, bitmap.height, 2);
  if (right > left && bottom > top) {
    const Rect part{left, top, right - left, bottom - top};
    const Rect whole{0, 0, bitmap.width, bitmap.height};
    const Rect& at = transparentColor ? part : whole;
    // Cairo only reads the pixels, and the surface goes before the bitmap.
    auto* own = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
    cairo_surface_t* surface = transparentColor ? KeyedCopy(bitmap, part, *transparentColor)
                                                : cairo_image_surface_create_for_data(
                                                      own, CAIRO_FORMAT_ARGB32, bitmap.width,
                                                      bitmap.height, bitmap.width * 4);
    cairo_translate(cr_, dest.left, dest.top);
    cairo_scale(cr_, 1 / scaleX, 1 / scaleY);
    cairo_set_source_surface(cr_, surface, at.left, at.top);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr_, part.left, part.top, part.width, part.height);
    cairo_fill(cr_);
    cairo_surface_destroy(surface);
  }
  cairo_restore(cr_);
}

void CairoCanvas::DrawText(std::string_view text, const Rect& dest, const Rect& clip,
                           const Font& font, Color color, bool wordWrap) {
  PangoLayout* layout = pango_cairo_create_layout(cr_);
  PangoFontDescription* description = pango_font_description_from_string(font.family);
  pango_font_description_set_absolute_size(description, font.pixelHeight * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  if (wordWrap) {
    // Chinese text has no spaces: lines break between characters where no word boundary fits.
    pango_layout_set_width(layout, dest.width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  cairo_save(cr_);
  cairo_rectangle(cr_, clip.left, clip.top, clip.width, clip.height);
  cairo_clip(cr_);
  cairo_set_source_rgb(cr_, color.r / 255.0, color.g / 255.0, color.b / 255.0);
  cairo_move_to(cr_, dest.left, dest.top);
  pango_cairo_show_layout(cr_, layout);
  cairo_restore(cr_);
  pango_font_description_free(description);
  g_object_unref(layout);
}

}  // namespace ui::gtk
