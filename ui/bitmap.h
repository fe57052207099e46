#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/types.h"

namespace ui {

// Pixels as both window systems draw them without a conversion (cairo's ARGB32, GDI's
// premultiplied 32-bit DIB): one word per pixel, 0xAARRGGBB with the colour premultiplied by
// the alpha, rows top-down.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool Empty() const { return width <= 0 || height <= 0; }
  // Whether there is a pixel for every place; a bitmap without is drawn as nothing.
  bool Whole() const {
    return !Empty() && pixels.size() >= static_cast<std::size_t>(width) * height;
  }
  bool operator==(const Bitmap&) const = default;
};

// A pixel from straight (not premultiplied) components.
constexpr std::uint32_t PremultipliedPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                           std::uint8_t a) {
  const auto times = [a](std::uint8_t c) { return (std::uint32_t{c} * a + 127) / 255; };
  return (std::uint32_t{a} << 24) | (times(r) << 16) | (times(g) << 8) | times(b);
}

struct StraightRgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
};

// The straight components of a pixel: exact for opaque pixels, the nearest for others.
constexpr StraightRgba StraightPixel(std::uint32_t pixel) {
  const std::uint32_t a = pixel >> 24;
  const auto undo = [a](std::uint32_t c) {
    return static_cast<std::uint8_t>(a == 0 ? 0
                                            : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
  };
  return {undo((pixel >> 16) & 0xFF), undo((pixel >> 8) & 0xFF), undo(pixel & 0xFF),
          static_cast<std::uint8_t>(a)};
}

// The pixel, or none (fully transparent) where it is of the key colour.
constexpr std::uint32_t WithoutKey(std::uint32_t pixel, Color key) {
  const StraightRgba p = StraightPixel(pixel);
  return Color{p.r, p.g, p.b} == key ? 0 : pixel;
}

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
