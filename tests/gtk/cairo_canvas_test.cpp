#include "ui/gtk/cairo_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Every pixel different, some half transparent.
ui::Bitmap Pattern(int width, int height) {
  ui::Bitmap bitmap{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.pixels.push_back(ui::PremultipliedPixel(
          static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
          static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>((x + y) % 3 ? 255 : 128)));
    }
  }
  return bitmap;
}

// The pixels a draw leaves on a surface that covers the area (left, top, width, height) of the
// window, as a form's partial repaint paints it.
std::vector<std::uint32_t> Draw(const ui::Bitmap& bitmap, const ui::Rect& dest,
                                const ui::Rect& area, std::optional<ui::Color> key = {}) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -area.left, -area.top);
  ui::gtk::CairoCanvas(cr).DrawBitmap(bitmap, dest, dest, key);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::vector<std::uint32_t> pixels;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < area.height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
    pixels.insert(pixels.end(), row, row + area.width);
  }
  cairo_surface_destroy(surface);
  return pixels;
}

// The colour of the pattern's opaque pixel at 1,0.
constexpr ui::Color kKey{7, 0, 1};

TEST(DrawBitmap, LeavesThePixelsAsTheyAreWithoutTheKeyColour) {
  const ui::Bitmap bitmap = Pattern(47, 31);
  const ui::Rect same{0, 0, 47, 31};
  EXPECT_EQ(Draw(bitmap, same, same), bitmap.pixels);
  std::vector<std::uint32_t> keyed = bitmap.pixels;
  keyed[1] = 0;
  EXPECT_EQ(Draw(bitmap, same, same, kKey), keyed);
}

struct PartCase {
  ui::Rect dest;
  ui::Rect area;
};

class DrawBitmapPartTest : public testing::TestWithParam<PartCase> {};

// A repaint of part of a window copies only part of a keyed picture, and must leave exactly
// the pixels that a paint of the whole window leaves there.
TEST_P(DrawBitmapPartTest, PartOfTheWindowGetsThePixelsOfTheWholePaint) {
  const ui::Bitmap bitmap = Pattern(47, 31);
  const PartCase c = GetParam();
  const ui::Rect window{0, 0, 200, 120};
  for (const std::optional<ui::Color> key : {std::optional<ui::Color>{}, std::optional{kKey}}) {
    const auto whole = Draw(bitmap, c.dest, window, key);
    const auto part = Draw(bitmap, c.dest, c.area, key);
    for (int y = 0; y < c.area.height; ++y) {
      for (int x = 0; x < c.area.width; ++x) {
        ASSERT_EQ(part[y * c.area.width + x],
                  whole[(c.area.top + y) * window.width + c.area.left + x])
            << "at " << c.area.left + x << "," << c.area.top + y << (key ? " keyed" : "");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, DrawBitmapPartTest,
    testing::Values(PartCase{{0, 0, 47, 31}, {5, 3, 20, 11}},        // as it is
                    PartCase{{3, 2, 46, 30}, {10, 7, 30, 20}},       // a little smaller
                    PartCase{{10, 5, 190, 110}, {33, 17, 41, 29}},   // larger, by a fraction
                    PartCase{{10, 5, 190, 110}, {150, 90, 50, 30}},  // to the far edges
                    PartCase{{0, 0, 23, 15}, {0, 0, 7, 5}},          // halved
                    PartCase{{20, 20, 94, 62}, {0, 0, 25, 25}}));    // reaching it from outside

}  // namespace
