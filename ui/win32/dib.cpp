/*
 * Creates a bitmap whose pixels can be written directly in memory; the caller deletes the handle,
 * which frees them too.
 */
#include "ui/win32/dib.h"

namespace ui::win32 {

HBITMAP CreateDib32(int width, int height, std::uint8_t*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  bits = static_cast<std::uint8_t*>(pixels);
  return section;
}

}  // namespace ui::win32
