#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/types.h"

namespace ui {

// Pixels as the windows use them: straight (not premultiplied) RGBA, rows top-down.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Bitmap&) const = default;
};

// Something to paint on: a windowed control's client area while it paints.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // Draws bitmap scaled into dest, blending by its alpha, limited to clip; pixels of exactly
  // the transparent colour are left out.
  virtual void DrawBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& clip,
                          std::optional<Color> transparentColor) = 0;
  // Draws text from dest's top-left corner, without a background, limited to clip: one line,
  // or broken between words at dest's width when wordWrap is set.
  virtual void DrawText(std::string_view text, const Rect& dest, const Rect& clip, const Font& font,
                        Color color, bool wordWrap) = 0;
};

}  // namespace ui
