#pragma once

#include <windows.h>

#include <cstdint>

namespace ui::win32 {

// A 32-bit DIB section stored top-down, as our pictures are; bits receives its BGRA pixels.
// Null when the system refuses it.
HBITMAP CreateDib32(int width, int height, std::uint8_t*& bits);

}  // namespace ui::win32
