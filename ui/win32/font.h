#pragma once

#include <windows.h>

#include "ui/types.h"

namespace ui::win32 {

// A GDI font of that family whose characters are font.pixelHeight pixels high; the caller
// deletes it.
HFONT CreateFontOf(const Font& font);

}  // namespace ui::win32
