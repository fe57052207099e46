#include "ui/gtk/image_decoding.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <png.h>

#include <bit>
#include <optional>

namespace ui::gtk {

GdkPixbuf* LoadPixbuf(std::span<const std::uint8_t> data) {
  if (data.empty()) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  const bool written = gdk_pixbuf_loader_write(loader, data.data(), data.size(), nullptr);
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (pixbuf != nullptr) g_object_ref(pixbuf);
  g_object_unref(loader);
  return pixbuf;
}

namespace {

// PNG is decoded by libpng straight into the bitmap (gdk-pixbuf would take a second buffer of
// its own and its loader module): the login background is the largest picture at start-up.
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> data) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0) return std::nullopt;
  // Native-endian 0xAARRGGBB is BGRA byte order on the machines this runs on.
  static_assert(std::endian::native == std::endian::little);
  image.format = PNG_FORMAT_BGRA;
  if (image.width == 0 || image.height == 0 || image.width > 0x4000 || image.height > 0x4000) {
    png_image_free(&image);
    return std::nullopt;
  }
  Bitmap bitmap{static_cast<int>(image.width), static_cast<int>(image.height),
                std::vector<std::uint32_t>(std::size_t{image.width} * image.height)};
  if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr) == 0) {
    return std::nullopt;
  }
  for (std::uint32_t& pixel : bitmap.pixels) {
    if ((pixel >> 24) == 0xFF) continue;
    pixel = PremultipliedPixel(
        static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
        static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24));
  }
  return bitmap;
}

}  // namespace

// Other formats' rows are converted straight from the decoder's buffer; pictures without alpha
// are opaque.
Bitmap DecodeImage(std::span<const std::uint8_t> data) {
  if (data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0) {
    return DecodePng(data).value_or(Bitmap{});
  }
  GdkPixbuf* pixbuf = LoadPixbuf(data);
  Bitmap bitmap;
  if (pixbuf == nullptr) return bitmap;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && (channels == 3 || channels == 4)) {
    bitmap.width = gdk_pixbuf_get_width(pixbuf);
    bitmap.height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    std::uint32_t* out = bitmap.pixels.data();
    for (int y = 0; y < bitmap.height; ++y) {
      const guchar* in = pixels + static_cast<std::ptrdiff_t>(y) * stride;
      for (int x = 0; x < bitmap.width; ++x, in += channels) {
        *out++ = PremultipliedPixel(in[0], in[1], in[2], channels == 4 ? in[3] : 0xFF);
      }
    }
  }
  g_object_unref(pixbuf);
  return bitmap;
}

}  // namespace ui::gtk
