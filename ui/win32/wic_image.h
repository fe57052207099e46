#pragma once

#include <cstdint>
#include <span>

#include "ui/bitmap.h"

namespace ui::win32 {

// The first frame of a picture in any format the Windows Imaging Component reads, as straight
// RGBA; empty when it cannot be read. COM must be initialised on this thread.
Bitmap DecodeWithWic(std::span<const std::uint8_t> data);

}  // namespace ui::win32
