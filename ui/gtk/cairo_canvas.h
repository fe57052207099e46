#pragma once

#include <cairo.h>

#include "ui/bitmap.h"

namespace ui::gtk {

// Paints on a cairo context in the control's client coordinates.
class CairoCanvas : public Canvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}
  void DrawBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& clip,
                  std::optional<Color> transparentColor) override;
  void DrawText(std::string_view text, const Rect& dest, const Rect& clip, const Font& font,
                Color color, bool wordWrap) override;

 private:
  cairo_t* cr_;
};

}  // namespace ui::gtk
