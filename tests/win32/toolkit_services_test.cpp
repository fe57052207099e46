/*
 * Checks the real toolkit's image decoder and network adapter query against inputs with known
 * answers. Artwork is read as raw bytes from the test_assets folder, passed to DecodeImage and
 * compared by size and a few sampled pixels, while damaged or foreign bytes must give an empty
 * bitmap. The inherited teardown also fails a test during which the toolkit reported an error.
 */
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/beside.h"
#include "support/win32_fixture.h"

namespace {

class ToolkitServicesTest : public win32_test::Win32Test {};

// Gives an empty vector when the file cannot be opened, so the decoding test asserts on that
// before it looks at the bitmap.
std::vector<std::uint8_t> TestAsset(const wchar_t* name) {
  std::ifstream file(std::filesystem::path(win32_test::BesideTests(L"test_assets\\")) / name,
                     std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Pixel {
  int x, y;
  std::array<std::uint8_t, 4> rgba;
};

struct Picture {
  const wchar_t* file;
  int width, height;
  std::vector<Pixel> pixels;
};

// Sizes and pixels (straight, as ImageMagick reads the same files) premultiplied.
TEST_F(ToolkitServicesTest, DecodesEachFormatOfTheArtworkToPremultipliedPixels) {
  const Picture pictures[] = {
      {L"login_background.png",
       1147,
       752,
       {{0, 0, {42, 28, 18, 0}}, {480, 34, {201, 164, 92, 255}}, {573, 376, {24, 16, 10, 255}}}},
      {L"title_strip.gif", 1, 39, {{0, 0, {104, 136, 181, 255}}, {0, 38, {62, 91, 137, 255}}}},
      {L"login_close_normal.bmp", 13, 13, {{0, 0, {26, 17, 10, 255}}, {6, 6, {201, 164, 92, 255}}}},
      {L"app_icon.ico",
       50,
       50,
       {{0, 0, {0, 0, 0, 0}}, {4, 1, {14, 9, 5, 9}}, {25, 25, {14, 9, 5, 255}}}},
  };
  for (const Picture& picture : pictures) {
    const std::vector<std::uint8_t> data = TestAsset(picture.file);
    ASSERT_FALSE(data.empty()) << "test file missing";
    const ui::Bitmap bitmap = toolkit.DecodeImage(data);
    ASSERT_EQ(bitmap.width, picture.width);
    ASSERT_EQ(bitmap.height, picture.height);
    ASSERT_EQ(bitmap.pixels.size(), std::size_t(picture.width) * picture.height);
    for (const Pixel& p : picture.pixels) {
      // Pixels lie row by row without padding: in the 13-wide bitmap, (6, 6) is element 6 * 13 + 6
      // = 84.
      EXPECT_EQ(bitmap.pixels[p.y * bitmap.width + p.x],
                ui::PremultipliedPixel(p.rgba[0], p.rgba[1], p.rgba[2], p.rgba[3]))
          << p.x << "," << p.y;
    }
  }
}

TEST_F(ToolkitServicesTest, WhatIsNoPictureDecodesToNothing) {
  std::vector<std::uint8_t> png = TestAsset(L"login_background.png");
  // Forty bytes keep the 8-byte signature and the 25-byte header chunk but no complete image data.
  png.resize(40);
  const std::vector<std::uint8_t> inputs[] = {{}, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i'}, png};
  for (const auto& input : inputs) {
    EXPECT_TRUE(toolkit.DecodeImage(input).Empty()) << input.size();
  }
}

// Whether adapter 0 exists depends on the machine; adapter 254 never does.
TEST_F(ToolkitServicesTest, AnAdapterThatIsNotThereHasNoAddress) {
  toolkit.AdapterAddress(0);
  EXPECT_EQ(toolkit.AdapterAddress(254), std::nullopt);
}

}  // namespace
