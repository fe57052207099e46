/*
 * Decodes picture data through gdk-pixbuf and looks up network hardware addresses through
 * getifaddrs. DecodeImage builds on LoadPixbuf and copies the result into a Bitmap, so no pixbuf
 * outlives the call. Nothing is kept between calls.
 */
#include "ui/gtk/system_info.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <algorithm>
#include <map>

namespace ui::gtk {

GdkPixbuf* LoadPixbuf(std::span<const std::uint8_t> data) {
  if (data.empty()) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  const bool written = gdk_pixbuf_loader_write(loader, data.data(), data.size(), nullptr);
  // The loader is closed even after a failed write, and a picture counts only if both calls
  // succeed, so data cut short may be refused here.
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // The loader owns the pixbuf, so the caller's own reference must be taken before the loader is
  // released.
  if (pixbuf != nullptr) g_object_ref(pixbuf);
  g_object_unref(loader);
  return pixbuf;
}

// Rows are converted straight from the decoder's buffer; pictures without alpha are opaque.
Bitmap DecodeImage(std::span<const std::uint8_t> data) {
  GdkPixbuf* pixbuf = LoadPixbuf(data);
  Bitmap bitmap;
  if (pixbuf == nullptr) return bitmap;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  // Any other sample layout leaves the bitmap empty, as undecodable data does.
  if (gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && (channels == 3 || channels == 4)) {
    bitmap.width = gdk_pixbuf_get_width(pixbuf);
    bitmap.height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    std::uint32_t* out = bitmap.pixels.data();
    for (int y = 0; y < bitmap.height; ++y) {
      // Rows may be padded, so each starts at a multiple of the stride: five RGB pixels take 15
      // bytes, but the stride may be 16.
      const guchar* in = pixels + static_cast<std::ptrdiff_t>(y) * stride;
      for (int x = 0; x < bitmap.width; ++x, in += channels) {
        *out++ = PremultipliedPixel(in[0], in[1], in[2], channels == 4 ? in[3] : 0xFF);
      }
    }
  }
  g_object_unref(pixbuf);
  return bitmap;
}

std::optional<std::array<std::uint8_t, 6>> AdapterAddress(std::uint8_t lana) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::map<int, std::array<std::uint8_t, 6>> byIndex;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    if (link->sll_halen != 6) continue;
    std::array<std::uint8_t, 6> address{};
    std::copy_n(link->sll_addr, 6, address.begin());
    // The map sorts by interface index, whatever order the list has; a second address for the same
    // index is ignored.
    byIndex.emplace(link->sll_ifindex, address);
  }
  freeifaddrs(list);
  // lana counts from zero: with interfaces 2 and 5 in the map, 1 gives the address of 5 and 2
  // gives nothing.
  if (lana >= byIndex.size()) return std::nullopt;
  return std::next(byIndex.begin(), lana)->second;
}

}  // namespace ui::gtk
