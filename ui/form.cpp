#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/message.h"
#include "ui/placement.h"
#include "ui/toolkit.h"

namespace ui {

Form::Form(ApplicationObject& application) : Control(application, nullptr) {
  auto peer = GetToolkit().CreateForm(*this);
  form_ = peer.get();
  Attach(std::move(peer), false);
}

// A form opens with the focus on its first control in tab order. The placement rule places it
// once, at its first show, unless the program has placed it already: a window that was filled
// or moved before it first shows stays where it was put. A form centred on the screen is moved
// into the work area where it would reach under a panel or past the screen's edge.
void Form::SetVisible(bool visible) {
  const bool opening = visible && !Visible();
  if (visible && position_ == FormPosition::ScreenCenter) {
    const Rect screen = GetToolkit().ScreenRect();
    const Rect own = BoundsRect();
    const Rect centred =
        KeptInside({screen.left + (screen.width - own.width) / 2,
                    screen.top + (screen.height - own.height) / 2, own.width, own.height},
                   GetToolkit().WorkArea());
    SetBounds(centred.left, centred.top, centred.width, centred.height);
  }
  Control::SetVisible(visible);
  if (Control* first = FirstTabStop(); opening && first != nullptr) SetFocusedControl(*first);
}

void Form::Close() {
  Hide();
  if (Application().MainForm() == this) Application().Terminate();
}

void Form::ShowModal() {
  Show();
  GetToolkit().RunModal(Application(), *form_);
  // However the loop ended, the form is no longer shown.
  Control::SetVisible(false);
}

bool Form::AskYesNo(std::string_view text, std::string_view title) {
  return GetToolkit().AskYesNo(*form_, text, title);
}

void Form::SetMinimumSize(int width, int height) {
  minWidth_ = width;
  minHeight_ = height;
  form_->SetMinimumSize(width, height);
  Resize(BoundsRect());
}

Rect Form::ConstrainBounds(const Rect& bounds) const {
  return {bounds.left, bounds.top, std::max(bounds.width, minWidth_),
          std::max(bounds.height, minHeight_)};
}

// Program and user resizes both arrive here; each new size is announced once.
void Form::Resized() {
  const Rect r = BoundsRect();
  if (r.width == lastWidth_ && r.height == lastHeight_) return;
  lastWidth_ = r.width;
  lastHeight_ = r.height;
  Realign();
  Raise(OnResize);
}

void Form::WndProc(WindowMessage& message) {
  if (message.msg == kWmNcHitTest) {
    if (const auto area = HitTest(PointFromLParam(message.lParam))) {
      message.result = *area;
      return;
    }
  }
  form_->DefaultWindowProc(message);
}

void Form::PeerResized(int /*clientWidth*/, int /*clientHeight*/) { Resized(); }

void Form::PeerCloseRequested() {
  Application().WhenInputAllowed([this] { CloseRequested(); });
}

}  // namespace ui
