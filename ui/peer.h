#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/bitmap.h"
#include "ui/message.h"
#include "ui/mouse.h"
#include "ui/types.h"

namespace ui {

// A message sent to a window procedure, with the result it answers.
struct WindowMessage {
  std::uint32_t msg = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::intptr_t result = 0;
};

// What a backend reports back to the portable control that owns a peer.
class PeerEvents {
 public:
  virtual void PeerClicked() {}
  // A form's client area took a new size (from the program or from the user).
  virtual void PeerResized(int /*clientWidth*/, int /*clientHeight*/) {}
  // The window manager or the user asked a form to close.
  virtual void PeerCloseRequested() {}
  // A windowed control paints its own surface: its colour is already there.
  virtual void PeerPaint(Canvas& /*canvas*/) {}
  // The pointer over a windowed control's own surface (not over its child windows).
  virtual void PeerMouse(const MouseEvent& /*event*/) {}
  // A form's window procedure: the backend hands it WM_NCHITTEST.
  virtual void PeerWindowProc(WindowMessage& /*message*/) {}

 protected:
  ~PeerEvents() = default;
};

// The native side of one control: an HWND on Windows, a widget on GTK.
class WidgetPeer {
 public:
  virtual ~WidgetPeer() = default;
  // Child controls: relative to the parent's client area. Forms: screen coordinates.
  virtual void SetBounds(const Rect& bounds) = 0;
  virtual Rect Bounds() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetText(std::string_view text) = 0;
  virtual std::string Text() const = 0;
  virtual void SetColor(Color color) = 0;
  virtual void SetFocus() = 0;
  virtual WindowHandle Handle() const = 0;
  // Repaints that part of the client area soon, what child controls show of it included.
  virtual void Invalidate(const Rect& area) = 0;
  // Paints what is invalid now, before returning (queued instead while already painting).
  virtual void Update() = 0;
  // Keeps the pointer's events coming here until released.
  virtual void SetMouseCapture(bool captured) = 0;
  // The font of a native control's own text (edit boxes, buttons, check boxes, lists).
  virtual void SetFont(const Font& font) = 0;
  // Tab and Shift+Tab go through this control's windowed children (every one, each a peer
  // created on this one) in this order.
  virtual void SetTabOrder(std::span<WidgetPeer* const> children) = 0;
};

class FormPeer : public virtual WidgetPeer {
 public:
  virtual void SetMinimumSize(int width, int height) = 0;
  // No system frame: the form draws and hit-tests its own.
  virtual void SetBorderless(bool borderless) = 0;
  // Pixels of exactly this colour are see-through and let the pointer through; none: opaque.
  virtual void SetColorKey(std::optional<Color> key) = 0;
  // Starts the system's move loop under the pointer, as a press on a caption does.
  virtual void BeginMoveDrag() = 0;
  // What the platform answers for a message the form leaves alone.
  virtual void DefaultWindowProc(WindowMessage& message) = 0;
  virtual void Minimize() = 0;
  virtual void Repaint() = 0;
  // A fixed-size dialog frame with a caption and a close box, owned by (kept above, and
  // without a taskbar button of its own beside) owner. The bounds' left and top then place the
  // outer frame, the width and height stay those of the client area.
  virtual void SetDialogFrame(FormPeer& owner) = 0;
  // The hourglass over the whole window while busy, the normal pointer otherwise.
  virtual void SetBusyCursor(bool busy) = 0;
  // A taskbar button of the form's own while it shows, whatever owns it (WS_EX_APPWINDOW).
  // Nothing where every unowned top-level window has one anyway.
  virtual void SetOwnTaskbarButton() {}
  // Builds a hidden form's native windows soon, while nothing waits, so that showing it later
  // only maps them. Nothing where building them costs nothing.
  virtual void Prepare() {}
};

// A check box; its caption is the peer's text. Clicks toggle it natively.
class CheckBoxPeer : public virtual WidgetPeer {
 public:
  virtual void SetChecked(bool checked) = 0;
  virtual bool Checked() const = 0;
};

// A list of text lines, one per row, item height in pixels.
class ListBoxPeer : public virtual WidgetPeer {
 public:
  virtual void SetItemHeight(int height) = 0;
  virtual void AddItem(std::string_view text) = 0;
  virtual std::size_t ItemCount() const = 0;
  virtual std::string Item(std::size_t index) const = 0;
};

enum class WidgetKind { Panel, Edit, Button };

}  // namespace ui
