#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/peer.h"

namespace ui {

class ApplicationObject;
class Toolkit;

enum class Align { None, Top, Right, Client };

using NotifyEvent = std::function<void()>;

// Base of every control and form: bounds, visibility, alignment inside the parent, and the
// native peer behind it.
class Control : protected PeerEvents {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  void SetBounds(int left, int top, int width, int height);
  Rect BoundsRect() const { return peer_->Bounds(); }
  int Left() const { return BoundsRect().left; }
  int Top() const { return BoundsRect().top; }
  int Width() const { return BoundsRect().width; }
  int Height() const { return BoundsRect().height; }
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  void SetAlign(Align align);
  WindowHandle Handle() const { return peer_->Handle(); }
  WidgetPeer& Peer() const { return *peer_; }
  ApplicationObject& Application() const { return application_; }

 protected:
  // parent is null for forms.
  Control(ApplicationObject& application, Control* parent);
  void Attach(std::unique_ptr<WidgetPeer> peer, bool visible);
  Toolkit& GetToolkit() const;
  // Called after the size changed; lays out the aligned children.
  virtual void Resized() { Realign(); }
  // Lets a control hold its size within limits before the peer sees it.
  virtual Rect ConstrainBounds(const Rect& bounds) const { return bounds; }
  // Runs an event handler the way the message loop would: an exception is shown, not thrown.
  void Raise(const NotifyEvent& handler) const;
  // Lays out the aligned children in this control's client area.
  void Realign();

 private:
  ApplicationObject& application_;
  Control* parent_;
  std::vector<Control*> children_;
  std::unique_ptr<WidgetPeer> peer_;
  bool visible_ = true;
  Align align_ = Align::None;
};

class Panel : public Control {
 public:
  explicit Panel(Control& parent);
  void SetColor(Color color) { Peer().SetColor(color); }
};

class Label : public Control {
 public:
  explicit Label(Control& parent);
  void SetCaption(std::string_view caption) { Peer().SetText(caption); }
  std::string Caption() const { return Peer().Text(); }
  void SetFont(const Font& font, Color color) { Peer().SetFont(font, color); }
};

class Edit : public Control {
 public:
  explicit Edit(Control& parent);
  void SetText(std::string_view text) { Peer().SetText(text); }
  std::string Text() const { return Peer().Text(); }
};

class Button : public Control {
 public:
  explicit Button(Control& parent);
  void SetCaption(std::string_view caption) { Peer().SetText(caption); }
  NotifyEvent OnClick;

 protected:
  void PeerClicked() override { Raise(OnClick); }
};

}  // namespace ui
