/*
 * Controls without a window, drawn on their parent's canvas. PaintOn lends that canvas to Paint
 * for a single call, and HandleMouse turns the events passed to it into overridable methods. The
 * setters only store a value and invalidate, so a change shows at the next paint.
 */
#include "ui/graphic_control.h"

namespace ui {

GraphicControl::GraphicControl(Control& parent) : Control(parent.Application(), &parent) {
  Join(parent);
}

GraphicControl::~GraphicControl() { Leave(*Parent()); }

void GraphicControl::MouseDown(MouseButton button, int x, int y) {
  if (OnMouseDown) Raise([&] { OnMouseDown(button, x, y); });
}

void GraphicControl::DrawBitmap(const Bitmap& bitmap, const Rect& dest,
                                std::optional<Color> transparentColor) {
  if (canvas_ == nullptr || bitmap.Empty()) return;
  const Rect own = BoundsRect();
  // The canvas uses the parent's coordinates: in a control at (30, 20), a dest at (5, 5) lands at
  // (35, 25).
  canvas_->DrawBitmap(bitmap, {own.left + dest.left, own.top + dest.top, dest.width, dest.height},
                      own, transparentColor);
}

void GraphicControl::DrawNow(const Bitmap& bitmap) {
  if (canvas_ != nullptr) {
    DrawBitmap(bitmap, {0, 0, bitmap.width, bitmap.height});
    return;
  }
  // Keeps a copy, so the caller's bitmap need not last until the paint; a second call before then
  // replaces it.
  shownNow_ = bitmap;
  Invalidate();
}

void GraphicControl::PaintOn(Canvas& canvas) {
  canvas_ = &canvas;
  if (shownNow_) {
    DrawBitmap(*shownNow_, {0, 0, shownNow_->width, shownNow_->height});
    shownNow_.reset();
  } else {
    Paint();
  }
  // DrawBitmap relies on this null to do nothing outside painting.
  canvas_ = nullptr;
}

void GraphicControl::HandleMouse(const MouseEvent& event) {
  switch (event.kind) {
    case MouseEvent::Kind::Down:
      MouseDown(event.button, event.x, event.y);
      break;
    case MouseEvent::Kind::DoubleClick:
      // A double click is also a press, so OnMouseDown hears both presses of the pair.
      MouseDown(event.button, event.x, event.y);
      DoubleClick();
      break;
    case MouseEvent::Kind::Up:
      MouseUp(event.button, event.x, event.y);
      break;
    case MouseEvent::Kind::Move:
    case MouseEvent::Kind::Leave:
      break;
  }
}

void Label::SetCaption(std::string_view caption) {
  caption_ = caption;
  Invalidate();
}

void Label::SetFont(const Font& font, Color color) {
  font_ = font;
  color_ = color;
  Invalidate();
}

void Label::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  Invalidate();
}

void Label::Paint() {
  if (Canvas* canvas = PaintCanvas()) {
    // Clips to the parent, not the label, so a long caption runs past the label's edge.
    const Rect surface{0, 0, Parent()->Width(), Parent()->Height()};
    canvas->DrawText(caption_, BoundsRect(), surface, font_, color_, wordWrap_);
  }
}

void Picture::SetPicture(Bitmap picture) {
  picture_ = std::move(picture);
  Invalidate();
}

void Picture::SetStretch(bool stretch) {
  stretch_ = stretch;
  Invalidate();
}

void Picture::SetTransparentColor(std::optional<Color> color) {
  transparentColor_ = color;
  Invalidate();
}

void Picture::Paint() {
  // Unstretched, a 40 by 40 picture in a 100 by 20 control loses its lower half.
  const Rect dest =
      stretch_ ? Rect{0, 0, Width(), Height()} : Rect{0, 0, picture_.width, picture_.height};
  DrawBitmap(picture_, dest, transparentColor_);
}

}  // namespace ui
