#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "ui/bitmap.h"

namespace ui::gtk {

// PNG, GIF, BMP or ICO data as a picture of the caller's; null when the data is no picture.
GdkPixbuf* LoadPixbuf(std::span<const std::uint8_t> data);

// The same as pixels; empty when the data is no picture.
Bitmap DecodeImage(std::span<const std::uint8_t> data);

// The hardware address of the lana-th network interface (in interface-index order) that has a
// six-byte one, loopback left out.
std::optional<std::array<std::uint8_t, 6>> AdapterAddress(std::uint8_t lana);

}  // namespace ui::gtk
