#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/types.h"

namespace ui {

// What a backend reports back to the portable control that owns a peer.
class PeerEvents {
 public:
  virtual void PeerClicked() {}
  // A form's client area took a new size (from the program or from the user).
  virtual void PeerResized(int /*clientWidth*/, int /*clientHeight*/) {}
  // The window manager or the user asked a form to close.
  virtual void PeerCloseRequested() {}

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
  virtual void SetFont(const Font& font, Color color) = 0;
  virtual void SetFocus() = 0;
  virtual WindowHandle Handle() const = 0;
};

class FormPeer : public virtual WidgetPeer {
 public:
  virtual void SetMinimumSize(int width, int height) = 0;
  virtual void Minimize() = 0;
  virtual void Repaint() = 0;
};

enum class WidgetKind { Panel, Label, Edit, Button };

}  // namespace ui
