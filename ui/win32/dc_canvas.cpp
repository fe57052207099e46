/*
 * Draws bitmaps and text on a device context through GDI. A bitmap is first copied into a
 * temporary DIB section, with its key colour made transparent if one is given, and then
 * alpha-blended into place. Both drawing methods narrow the clip between SaveDC and RestoreDC, so
 * the context comes back to its caller unchanged.
 */
#include "ui/win32/dc_canvas.h"

#include <cstring>

#include "ui/win32/dib.h"
#include "ui/win32/font.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

// AlphaBlend takes the bitmap's own pixels; the keyed colour becomes fully transparent.
HBITMAP ToDibSection(const Bitmap& bitmap, std::optional<Color> transparentColor) {
  std::uint8_t* bits = nullptr;
  HBITMAP section = CreateDib32(bitmap.width, bitmap.height, bits);
  if (section == nullptr) return nullptr;
  // Widened before multiplying, so a large bitmap's pixel count does not overflow int.
  const std::size_t count = static_cast<std::size_t>(bitmap.width) * bitmap.height;
  auto* out = reinterpret_cast<std::uint32_t*>(bits);
  if (!transparentColor) {
    std::memcpy(out, bitmap.pixels.data(), count * 4);
  } else {
    for (std::size_t i = 0; i < count; ++i)
      out[i] = WithoutKey(bitmap.pixels[i], *transparentColor);
  }
  GdiFlush();
  return section;
}

}  // namespace

void DcCanvas::DrawBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& clip,
                          std::optional<Color> transparentColor) {
  if (!bitmap.Whole()) return;
  HBITMAP section = ToDibSection(bitmap, transparentColor);
  if (section == nullptr) return;
  HDC source = CreateCompatibleDC(dc_);
  HGDIOBJ old = SelectObject(source, section);
  const int saved = SaveDC(dc_);
  // Narrows the clip already in force rather than replacing it. Right and bottom are exclusive:
  // left 10 with width 20 lets columns 10 to 29 through.
  IntersectClipRect(dc_, clip.left, clip.top, clip.left + clip.width, clip.top + clip.height);
  // Scaled by nearest pixel: exact colours over smooth edges.
  SetStretchBltMode(dc_, COLORONCOLOR);
  // The constant 255 adds no fading, so each pixel's own alpha decides; AlphaBlend expects the
  // colours already multiplied by it.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc_, dest.left, dest.top, dest.width, dest.height, source, 0, 0, bitmap.width,
             bitmap.height, blend);
  RestoreDC(dc_, saved);
  // A bitmap cannot be deleted properly while a context still has it selected.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(section);
}

// Broken between words at dest's width, or one line that may run past it.
void DcCanvas::DrawText(std::string_view text, const Rect& dest, const Rect& clip, const Font& font,
                        Color color, bool wordWrap) {
  HFONT handle = CreateFontOf(font);
  const int saved = SaveDC(dc_);
  IntersectClipRect(dc_, clip.left, clip.top, clip.left + clip.width, clip.top + clip.height);
  SelectObject(dc_, handle);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(color.r, color.g, color.b));
  const std::wstring wide = Widen(text);
  RECT area{dest.left, dest.top, dest.left + dest.width, dest.top + dest.height};
  ::DrawTextW(
      dc_, wide.c_str(), static_cast<int>(wide.size()), &area,
      DT_LEFT | DT_TOP | DT_NOPREFIX | DT_NOCLIP | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
  // Also puts the previous font back, which has to happen before handle is deleted.
  RestoreDC(dc_, saved);
  DeleteObject(handle);
}

}  // namespace ui::win32
