#pragma once

#include "ui/bitmap.h"

namespace ui {

// Paints onto another canvas with every position moved by dx, dy: lets a control paint what
// its parent shows beneath it.
class OffsetCanvas : public Canvas {
 public:
  OffsetCanvas(Canvas& target, int dx, int dy) : target_(target), dx_(dx), dy_(dy) {}

  void DrawBitmap(const Bitmap& bitmap, const Rect& dest, const Rect& clip,
                  std::optional<Color> transparentColor) override {
    target_.DrawBitmap(bitmap, Moved(dest), Moved(clip), transparentColor);
  }
  void DrawText(std::string_view text, const Rect& dest, const Rect& clip, const Font& font,
                Color color, bool wordWrap) override {
    target_.DrawText(text, Moved(dest), Moved(clip), font, color, wordWrap);
  }

 private:
  Rect Moved(const Rect& r) const { return {r.left + dx_, r.top + dy_, r.width, r.height}; }

  Canvas& target_;
  int dx_;
  int dy_;
};

}  // namespace ui
