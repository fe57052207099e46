#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/mouse.h"
#include "ui/peer.h"

namespace ui {

class ApplicationObject;
class Control;
class Toolkit;

enum class Align { None, Top, Right, Client };

using NotifyEvent = std::function<void()>;
using MouseDownEvent = std::function<void(MouseButton button, int x, int y)>;

// A control without a window of its own (GraphicControl): its windowed parent paints it on its
// own surface and passes it the pointer.
class WindowlessChild {
 public:
  virtual ~WindowlessChild() = default;

 protected:
  // Joins parent's windowless children, above those that joined before.
  void Join(Control& parent);
  void Leave(Control& parent);

 private:
  friend class Control;
  // The child as a control: its bounds, visibility and state.
  virtual Control& Self() = 0;
  virtual void PaintOn(Canvas& canvas) = 0;
  virtual void MouseEnter() = 0;
  virtual void MouseLeave() = 0;
  virtual void HandleMouse(const MouseEvent& event) = 0;
};

// Base of every control and form: bounds, visibility, alignment inside the parent, and the
// native peer behind it. A windowed control paints its windowless children on its own surface
// and passes them the pointer, the way the class library does.
class Control : protected PeerEvents {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  void SetBounds(int left, int top, int width, int height);
  Rect BoundsRect() const { return peer_ ? peer_->Bounds() : bounds_; }
  int Left() const { return BoundsRect().left; }
  int Top() const { return BoundsRect().top; }
  int Width() const { return BoundsRect().width; }
  int Height() const { return BoundsRect().height; }
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);

  bool Visible() const { return visible_; }
  // A disabled control takes no pointer input: it goes to what lies below (a windowed one
  // hands it to its parent).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  void SetAlign(Align align);
  // Windowless controls have none: 0.
  WindowHandle Handle() const { return peer_ ? peer_->Handle() : 0; }
  WidgetPeer& Peer() const { return *peer_; }
  ApplicationObject& Application() const { return application_; }
  Control* Parent() const { return parent_; }
  // Repaints the control (a windowless one: its area of the parent) soon.
  void Invalidate();
  // Repaints a windowed control and its children at once.
  void Repaint();
  // The top-left corner of the control on the screen.
  Point ScreenOrigin() const;
  void SetFont(const Font& font) { Peer().SetFont(font); }
  // Where Tab reaches this windowed control among its parent's: 0 first, past the end last.
  // The others keep their order, which starts as the order of creation.
  void SetTabOrder(std::size_t order);

  // A press on the control's own surface, and a double click there.
  MouseDownEvent OnMouseDown;
  NotifyEvent OnDblClick;

 protected:
  // parent is null for forms.
  Control(ApplicationObject& application, Control* parent);
  void Attach(std::unique_ptr<WidgetPeer> peer, bool visible);
  Toolkit& GetToolkit() const;
  // Called after the size changed; lays out the aligned children.
  virtual void Resized() { Realign(); }
  // The program gave the control a place (SetBounds, SetLeft, SetTop), not only a size.
  virtual void Placed() {}
  // New bounds that only size the control: its place, if it changes, is not a placement.
  void Resize(const Rect& bounds);
  // Lets a control hold its size within limits before the peer sees it.
  virtual Rect ConstrainBounds(const Rect& bounds) const { return bounds; }
  // Runs an event handler the way the message loop would: an exception is shown, not thrown.
  void Raise(const NotifyEvent& handler) const;
  // Lays out the aligned children in this control's client area.
  void Realign();
  void PeerPaint(Canvas& canvas) override;
  void PeerMouse(const MouseEvent& event) override;
  // The pointer over this control's own surface, none of its windowless children under it.
  virtual void OwnMouse(const MouseEvent& event);
  // Tab reaches the native input controls, not panels or forms.
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
  // The first visible child that Tab reaches; null when there is none.
  Control* FirstTabStop() const;

 private:
  friend class WindowlessChild;
  friend class Panel;
  WindowlessChild* GraphicAt(int x, int y) const;
  void PaintGraphics(Canvas& canvas);
  void InvalidateArea(const Rect& area);

  ApplicationObject& application_;
  Control* parent_;
  std::vector<Control*> children_;
  std::vector<WindowlessChild*> graphics_;
  std::vector<Control*> tabOrder_;  // the windowed children
  WindowlessChild* hovered_ = nullptr;
  WindowlessChild* captured_ = nullptr;
  std::unique_ptr<WidgetPeer> peer_;
  Rect bounds_;  // windowless controls only
  bool visible_ = true;
  bool enabled_ = true;
  bool tabStop_ = false;
  Align align_ = Align::None;
};

class Panel : public Control {
 public:
  explicit Panel(Control& parent);
  // A panel inside a panel (the copy constructor would otherwise be the better match).
  explicit Panel(Panel& parent) : Panel(static_cast<Control&>(parent)) {}
  void SetColor(Color color) { Peer().SetColor(color); }
  // Shows what the parent paints of its windowless children beneath the panel, under the
  // panel's own.
  void SetParentBackground(bool parentBackground) { parentBackground_ = parentBackground; }
  // After the panel has painted itself and its windowless children.
  NotifyEvent OnPainted;

 protected:
  void PeerPaint(Canvas& canvas) override;

 private:
  bool parentBackground_ = false;
};

class Edit : public Control {
 public:
  explicit Edit(Control& parent);
  void SetText(std::string_view text) { Peer().SetText(text); }
  std::string Text() const { return Peer().Text(); }
};

class CheckBox : public Control {
 public:
  explicit CheckBox(Control& parent);
  void SetCaption(std::string_view caption) { Peer().SetText(caption); }
  void SetChecked(bool checked) { peer_->SetChecked(checked); }
  bool Checked() const { return peer_->Checked(); }

 private:
  CheckBoxPeer* peer_;
};

class ListBox : public Control {
 public:
  explicit ListBox(Control& parent);
  void SetItemHeight(int height) { peer_->SetItemHeight(height); }
  void AddItem(std::string_view text) { peer_->AddItem(text); }
  std::size_t ItemCount() const { return peer_->ItemCount(); }
  std::string Item(std::size_t index) const { return peer_->Item(index); }

 private:
  ListBoxPeer* peer_;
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
