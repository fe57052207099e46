#include "ui/win32/font.h"

#include "ui/win32/text.h"

namespace ui::win32 {

// A negative height asks for the character height, as the layouts give it, not the cell's.
HFONT CreateFontOf(const Font& font) {
  return CreateFontW(-font.pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Widen(font.family).c_str());
}

}  // namespace ui::win32
