/*
 * Decodes bundled pictures and checks their size and chosen pixels, then feeds in damaged or
 * foreign bytes and expects an empty bitmap instead of an error.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "assets/assets.h"
#include "ui/gtk/image_decoding.h"

namespace {

TEST(DecodeImage, ReadsTheArtworkWithItsAlpha) {
  const ui::Bitmap background = ui::gtk::DecodeImage(Asset("login_background.png"));
  ASSERT_EQ(background.width, 1147);
  ASSERT_EQ(background.height, 752);
  EXPECT_EQ(background.pixels.size(), 1147U * 752U);
  // Colours as ImageMagick reads the file, premultiplied.
  EXPECT_EQ(background.pixels[0], 0U) << "the corner lies outside the outline";
  // Row 376, column 573 is the middle of the picture, at index 431845. Full alpha leaves the
  // colour values unchanged by premultiplying.
  EXPECT_EQ(background.pixels[376U * 1147U + 573U], ui::PremultipliedPixel(24, 16, 10, 255));

  const ui::Bitmap skin = ui::gtk::DecodeImage(Asset("login_close_normal.bmp"));
  EXPECT_EQ(skin.width, 13);
  EXPECT_EQ(skin.height, 13);
  EXPECT_EQ(skin.pixels.size(), 13U * 13U);
  EXPECT_EQ(skin.pixels[6 * 13 + 6], ui::PremultipliedPixel(201, 164, 92, 255));
}

TEST(DecodeImage, AnythingElseGivesAnEmptyPicture) {
  const std::uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
  EXPECT_TRUE(ui::gtk::DecodeImage(garbage).Empty());
  EXPECT_TRUE(ui::gtk::DecodeImage({}).Empty());
  // A picture cut short, and one whose header claims a size it does not have.
  const std::span<const std::uint8_t> asset = Asset("login_background.png");
  std::vector<std::uint8_t> png(asset.begin(), asset.end());
  EXPECT_TRUE(ui::gtk::DecodeImage(std::span(png).first(png.size() / 2)).Empty());
  // The width follows the 8-byte signature and the chunk's length and type, big-endian from byte
  // 16, so 1147 becomes 2130707579. The chunk's checksum no longer matches either.
  png[16] = 0x7F;  // the width's high byte
  EXPECT_TRUE(ui::gtk::DecodeImage(png).Empty());
}

}  // namespace
