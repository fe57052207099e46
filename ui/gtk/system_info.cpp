#include "ui/gtk/system_info.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <algorithm>
#include <cstring>
#include <map>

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

Bitmap DecodeImage(std::span<const std::uint8_t> data) {
  GdkPixbuf* pixbuf = LoadPixbuf(data);
  Bitmap bitmap;
  if (pixbuf != nullptr) {
    GdkPixbuf* rgba = gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0);
    bitmap.width = gdk_pixbuf_get_width(rgba);
    bitmap.height = gdk_pixbuf_get_height(rgba);
    const int stride = gdk_pixbuf_get_rowstride(rgba);
    const guchar* pixels = gdk_pixbuf_read_pixels(rgba);
    bitmap.rgba.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    for (int y = 0; y < bitmap.height; ++y) {
      std::memcpy(&bitmap.rgba[static_cast<std::size_t>(y) * bitmap.width * 4],
                  pixels + static_cast<std::ptrdiff_t>(y) * stride,
                  static_cast<std::size_t>(bitmap.width) * 4);
    }
    g_object_unref(rgba);
    g_object_unref(pixbuf);
  }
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
    byIndex.emplace(link->sll_ifindex, address);
  }
  freeifaddrs(list);
  if (lana >= byIndex.size()) return std::nullopt;
  return std::next(byIndex.begin(), lana)->second;
}

}  // namespace ui::gtk
