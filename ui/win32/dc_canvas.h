#pragma once

#include <windows.h>

#include "ui/bitmap.h"

namespace ui::win32 {

// Paints on a device context whose origin is the client area's top-left corner.
class DcCanvas : public Canvas {
 public:
  explicit DcCanvas(HDC dc) : dc_(dc) {}
  void DrawBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& clip,
                  std::optional<Color> transparentColor) override;
  void DrawText(std::string_view text, const Rect& dest, const Rect& clip, const Font& font,
                Color color, bool wordWrap) override;

 private:
  HDC dc_;
};

}  // namespace ui::win32
