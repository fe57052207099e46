/*
 * Keeps three pictures and draws one directly as each pointer event arrives, without recording
 * which is showing. A repaint therefore draws the resting picture even under a resting pointer,
 * until the next event draws another.
 */
#pragma once

#include <functional>

#include "ui/bitmap.h"
#include "ui/graphic_control.h"

using NotifyEventWithSender = std::function<void(ui::Control& Sender)>;

// A push button drawn from three pictures: at rest, under the pointer, pressed.
class TGraphicControl1 : public ui::GraphicControl {
 public:
  explicit TGraphicControl1(ui::Control& owner);

  const ui::Bitmap& SkinNormal() const { return FSkinNormal; }
  const ui::Bitmap& SkinOver() const { return FSkinOver; }
  const ui::Bitmap& SkinDown() const { return FSkinDown; }
  const NotifyEventWithSender& OnClick() const { return FOnClick; }

  // Copies the picture; a null one is ignored.
  void SetSkinNormal(const ui::Bitmap* Value);
  void SetSkinOver(const ui::Bitmap* Value);
  void SetSkinDown(const ui::Bitmap* Value);
  // An empty function leaves the button without a click action, since MouseUp tests for one first.
  void SetOnClick(NotifyEventWithSender Value) { FOnClick = std::move(Value); }

 protected:
  void Paint() override { drawBmp(FSkinNormal); }
  void MouseEnter() override { drawBmp(FSkinOver); }
  void MouseLeave() override { drawBmp(FSkinNormal); }
  void MouseDown(ui::MouseButton Button, int X, int Y) override;
  void MouseUp(ui::MouseButton Button, int X, int Y) override;

 private:
  void drawBmp(const ui::Bitmap& bmp) { DrawNow(bmp); }
  // Called for the resting picture alone, as that is the one Paint draws.
  void GlyphChanged() { Invalidate(); }

  ui::Bitmap FSkinNormal;
  ui::Bitmap FSkinOver;
  ui::Bitmap FSkinDown;
  NotifyEventWithSender FOnClick;
};
