#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <span>

#include "ui/bitmap.h"

namespace ui::gtk {

// PNG, GIF, BMP or ICO data as a picture of the caller's; null when the data is no picture.
GdkPixbuf* LoadPixbuf(std::span<const std::uint8_t> data);

// The same as pixels; empty when the data is no picture.
Bitmap DecodeImage(std::span<const std::uint8_t> data);

}  // namespace ui::gtk
