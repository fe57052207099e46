#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

// A control without a window of its own: it paints on its parent's surface and gets the
// pointer from its parent, which captures it between a left-button press and its release.
class GraphicControl : public Control, private WindowlessChild {
 public:
  explicit GraphicControl(Control& parent);
  ~GraphicControl() override;

 protected:
  // Paints the control; DrawBitmap works only from here.
  virtual void Paint() {}
  void MouseEnter() override {}
  void MouseLeave() override {}
  virtual void MouseDown(MouseButton button, int x, int y);
  virtual void MouseUp(MouseButton /*button*/, int /*x*/, int /*y*/) {}
  virtual void DoubleClick() { Raise(OnDblClick); }

  // Draws bitmap into dest, in the control's coordinates, clipped to the control.
  void DrawBitmap(const Bitmap& bitmap, const Rect& dest,
                  std::optional<Color> transparentColor = std::nullopt);
  // Draws bitmap at the control's top-left corner at its own size, at once: onto the canvas
  // while painting, otherwise shown until the next repaint, which does not call Paint for it.
  void DrawNow(const Bitmap& bitmap);
  // The parent's canvas while Paint runs (in the parent's coordinates), else null.
  Canvas* PaintCanvas() const { return canvas_; }

 private:
  Control& Self() override { return *this; }
  void PaintOn(Canvas& canvas) override;
  void HandleMouse(const MouseEvent& event) override;

  Canvas* canvas_ = nullptr;
  std::optional<Bitmap> shownNow_;
};

// One line of text drawn on the parent's surface, with no background of its own.
class Label : public GraphicControl {
 public:
  explicit Label(Control& parent) : GraphicControl(parent) {}
  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return caption_; }
  void SetFont(const Font& font, Color color);
  // Breaks the caption between words at the label's width.
  void SetWordWrap(bool wordWrap);

 protected:
  void Paint() override;

 private:
  std::string caption_;
  Font font_;
  Color color_;
  bool wordWrap_ = false;
};

// A picture, stretched to the control or at its own size.
class Picture : public GraphicControl {
 public:
  explicit Picture(Control& parent) : GraphicControl(parent) {}
  void SetPicture(Bitmap picture);
  const Bitmap& GetPicture() const { return picture_; }
  void SetStretch(bool stretch);
  void SetTransparentColor(std::optional<Color> color);

 protected:
  void Paint() override;

 private:
  Bitmap picture_;
  bool stretch_ = false;
  std::optional<Color> transparentColor_;
};

}  // namespace ui
