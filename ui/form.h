#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/application.h"
#include "ui/control.h"

namespace ui {

enum class FormPosition { Designed, ScreenCenter };

// A top-level window. Its bounds are screen coordinates of its client area: our windows draw
// their own frames, so the two are the same.
class Form : public Control, public OwnedWindow {
 public:
  explicit Form(ApplicationObject& application);

  void SetCaption(std::string_view caption) { Peer().SetText(caption); }
  std::string Caption() const { return Peer().Text(); }
  void SetColor(Color color) { Peer().SetColor(color); }
  void SetMinimumSize(int width, int height);
  void SetBorderless(bool borderless) { form_->SetBorderless(borderless); }
  // Pixels of exactly this colour are see-through and let the pointer through.
  void SetColorKey(std::optional<Color> key) { form_->SetColorKey(key); }
  // A fixed-size dialog frame with caption and close box, owned by owner.
  void SetDialogFrame(Form& owner) { form_->SetDialogFrame(*owner.form_); }
  void SetBusyCursor(bool busy) { form_->SetBusyCursor(busy); }
  void SetOwnTaskbarButton() { form_->SetOwnTaskbarButton(); }
  // The rule for the form's first show; placing the form ends it.
  void SetPosition(FormPosition position) { position_ = position; }
  // Readies the hidden form's native window so that it shows at once when it is shown.
  void Prepare() { form_->Prepare(); }
  void SetVisible(bool visible) override;

  // The main form ends the application; any other form is only hidden.
  void Close();
  // Shows the form and returns once it is hidden again; the other windows wait meanwhile.
  void ShowModal();
  // A Yes/No question owned by this form; true for Yes.
  bool AskYesNo(std::string_view text, std::string_view title);
  void Minimize() override { form_->Minimize(); }
  // Moves the window with the pointer until the button is released.
  void BeginMoveDrag() { form_->BeginMoveDrag(); }
  // Paints the whole window at once.
  void Repaint() { form_->Repaint(); }
  void SetFocusedControl(Control& control) { control.Peer().SetFocus(); }

  NotifyEvent OnResize;

 protected:
  void PeerResized(int clientWidth, int clientHeight) override;
  // The window manager or the user asks the form to close; the main form ends the
  // application, any other form hides.
  virtual void CloseRequested() { Close(); }
  void PeerWindowProc(WindowMessage& message) override { WndProc(message); }
  // The window procedure: a hit test goes to HitTest; what a form leaves alone goes to the
  // platform's default.
  virtual void WndProc(WindowMessage& message);
  // A frameless form that can be sized answers a hit test within this many pixels of an edge
  // with that edge.
  static constexpr int kSizingBand = 2;
  // The form's own answer to a hit test at a screen point; none leaves it to the platform.
  virtual std::optional<std::intptr_t> HitTest(Point /*screenPoint*/) const { return std::nullopt; }
  void Resized() override;
  Rect ConstrainBounds(const Rect& bounds) const override;
  void Placed() override { position_ = FormPosition::Designed; }

 private:
  void PeerCloseRequested() final;

  FormPeer* form_;
  int minWidth_ = 0;
  int minHeight_ = 0;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
  FormPosition position_ = FormPosition::Designed;
};

}  // namespace ui
