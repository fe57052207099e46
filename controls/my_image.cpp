#include "controls/my_image.h"

TGraphicControl1::TGraphicControl1(ui::Control& owner) : ui::GraphicControl(owner) {
  SetBounds(0, 0, 50, 50);
}

void TGraphicControl1::SetSkinNormal(const ui::Bitmap* Value) {
  if (Value == nullptr) return;
  FSkinNormal = *Value;
  GlyphChanged();
}

// Hover and pressed pictures show at the next matching pointer event, not before.
void TGraphicControl1::SetSkinOver(const ui::Bitmap* Value) {
  if (Value != nullptr) FSkinOver = *Value;
}

void TGraphicControl1::SetSkinDown(const ui::Bitmap* Value) {
  if (Value != nullptr) FSkinDown = *Value;
}

void TGraphicControl1::MouseDown(ui::MouseButton Button, int /*X*/, int /*Y*/) {
  if (Button == ui::MouseButton::Left) drawBmp(FSkinDown);
}

// The click area is the resting picture's, bounds included; only a left release clicks.
void TGraphicControl1::MouseUp(ui::MouseButton Button, int X, int Y) {
  drawBmp(FSkinOver);
  if (Button != ui::MouseButton::Left || !FOnClick) return;
  if (X < 0 || X > FSkinNormal.width || Y < 0 || Y > FSkinNormal.height) return;
  Raise([this] { FOnClick(*this); });
}
