/*
 * Keeps the tree of controls, places and aligns them, and shares one native surface between a
 * windowed control and its windowless children. A control with a peer reads its bounds from it and
 * forwards changes to it; one without keeps bounds_ and repaints through its parent. Size changes
 * run from Resize to Resized, which by default realigns the children. Painting and pointer events
 * enter at the windowed control, which passes them on to its graphics_ and tracks the hovered and
 * the captured child.
 */
#include "ui/control.h"

#include <algorithm>
#include <utility>

#include "ui/application.h"
#include "ui/offset_canvas.h"
#include "ui/toolkit.h"

namespace ui {

Control::Control(ApplicationObject& application, Control* parent)
    : application_(application), parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

// The parent must still exist here, so children have to be destroyed before it.
Control::~Control() {
  if (parent_ == nullptr) return;
  std::erase(parent_->children_, this);
  std::erase(parent_->tabOrder_, this);
}

// Called once per windowed control: a second call would list it twice in the tab order. Windowless
// controls never get here and so stay out of that order.
void Control::Attach(std::unique_ptr<WidgetPeer> peer, bool visible) {
  peer_ = std::move(peer);
  visible_ = visible;
  peer_->SetVisible(visible);
  if (parent_ != nullptr) parent_->tabOrder_.push_back(this);
}

void Control::SetTabOrder(std::size_t order) {
  if (parent_ == nullptr || !peer_) return;
  std::vector<Control*>& siblings = parent_->tabOrder_;
  // Removed before the clamp, so order counts among the others. With A, B, C, moving A to 5 leaves
  // B, C, clamps to 2 and gives B, C, A.
  std::erase(siblings, this);
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(order, siblings.size())),
                  this);
  std::vector<WidgetPeer*> peers;
  for (Control* sibling : siblings) peers.push_back(sibling->peer_.get());
  parent_->peer_->SetTabOrder(peers);
}

Control* Control::FirstTabStop() const {
  const auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                                  [](const Control* c) { return c->tabStop_ && c->visible_; });
  return first != tabOrder_.end() ? *first : nullptr;
}

Toolkit& Control::GetToolkit() const { return application_.GetToolkit(); }

void Control::SetBounds(int left, int top, int width, int height) {
  // Tells a form that the program has chosen its place, which ends its centring rule. SetWidth and
  // SetHeight call Resize directly, so a form that was only sized is still centred.
  Placed();
  Resize({left, top, width, height});
}

void Control::Resize(const Rect& requested) {
  const Rect old = BoundsRect();
  const Rect bounds = ConstrainBounds(requested);
  if (peer_) {
    peer_->SetBounds(bounds);
  } else {
    // Invalidated before and after the change, so the parent repaints both the area left behind
    // and the new one.
    Invalidate();
    bounds_ = bounds;
    Invalidate();
  }
  // A pure move doesn't lay out the children again, as their bounds are relative to this control.
  if (old.width != bounds.width || old.height != bounds.height) Resized();
}

void Control::SetLeft(int left) {
  const Rect r = BoundsRect();
  SetBounds(left, r.top, r.width, r.height);
}

void Control::SetTop(int top) {
  const Rect r = BoundsRect();
  SetBounds(r.left, top, r.width, r.height);
}

void Control::SetWidth(int width) {
  const Rect r = BoundsRect();
  Resize({r.left, r.top, width, r.height});
}

void Control::SetHeight(int height) {
  const Rect r = BoundsRect();
  Resize({r.left, r.top, r.width, height});
}

void Control::SetVisible(bool visible) {
  const bool changed = visible_ != visible;
  visible_ = visible;
  if (peer_) {
    peer_->SetVisible(visible);
  } else if (changed && parent_ != nullptr) {
    parent_->InvalidateArea(bounds_);
  }
  // visible_ is already updated, as Realign skips hidden children: the siblings take up the freed
  // room or give it back.
  if (changed && align_ != Align::None && parent_ != nullptr) parent_->Realign();
}

void Control::Invalidate() {
  if (peer_) {
    peer_->Invalidate({0, 0, Width(), Height()});
  } else if (parent_ != nullptr) {
    parent_->InvalidateArea(bounds_);
  }
}

void Control::Repaint() {
  Invalidate();
  if (peer_) peer_->Update();
}

// Adds up the offsets to the top form, whose bounds are screen coordinates: a child at (5, 5) in a
// panel at (10, 20) on a form at (100, 50) gives (115, 75).
Point Control::ScreenOrigin() const {
  Point origin{0, 0};
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    const Rect r = c->BoundsRect();
    origin.x += r.left;
    origin.y += r.top;
  }
  return origin;
}

void Control::InvalidateArea(const Rect& area) {
  if (peer_) peer_->Invalidate(area);
}

void Control::PeerPaint(Canvas& canvas) { PaintGraphics(canvas); }

void Control::PaintGraphics(Canvas& canvas) {
  for (WindowlessChild* graphic : graphics_) {
    if (graphic->Self().Visible()) graphic->PaintOn(canvas);
  }
}

WindowlessChild* Control::GraphicAt(int x, int y) const {
  // The last created lies on top.
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
    const Control& graphic = (*it)->Self();
    const Rect r = graphic.BoundsRect();
    // The right and bottom edges are outside: left 5 and width 10 cover x from 5 to 14.
    if (graphic.Visible() && graphic.Enabled() && x >= r.left && x < r.left + r.width &&
        y >= r.top && y < r.top + r.height) {
      return *it;
    }
  }
  return nullptr;
}

void Control::PeerMouse(const MouseEvent& event) {
  if (!enabled_ && parent_ != nullptr) {
    MouseEvent there = event;
    // Converts to the parent's coordinates: (3, 4) in a control at (10, 20) becomes (13, 24). A
    // disabled parent passes it on in turn.
    there.x += Left();
    there.y += Top();
    parent_->PeerMouse(there);
    return;
  }
  if (event.kind == MouseEvent::Kind::Leave) {
    if (hovered_ != nullptr) std::exchange(hovered_, nullptr)->MouseLeave();
    return;
  }
  WindowlessChild* under = GraphicAt(event.x, event.y);
  // While the pointer is captured only the captured control hears it leave and come back.
  if (captured_ != nullptr && under != captured_) under = nullptr;
  if (under != hovered_) {
    if (hovered_ != nullptr) hovered_->MouseLeave();
    hovered_ = under;
    if (hovered_ != nullptr) hovered_->MouseEnter();
  }
  // A captured child gets the event even when the pointer is outside its bounds, so a drag or
  // release still reaches it.
  WindowlessChild* target = captured_ != nullptr ? captured_ : under;
  if (target == nullptr) {
    OwnMouse(event);
    return;
  }
  const bool left = event.button == MouseButton::Left;
  if (left &&
      (event.kind == MouseEvent::Kind::Down || event.kind == MouseEvent::Kind::DoubleClick)) {
    captured_ = target;
    peer_->SetMouseCapture(true);
  }
  if (left && event.kind == MouseEvent::Kind::Up && captured_ != nullptr) {
    // Capture ends before the child hears the release; target still holds the child for the call
    // below.
    captured_ = nullptr;
    peer_->SetMouseCapture(false);
  }
  MouseEvent local = event;
  local.x -= target->Self().Left();
  local.y -= target->Self().Top();
  target->HandleMouse(local);
}

void Control::OwnMouse(const MouseEvent& event) {
  if (event.kind == MouseEvent::Kind::Down || event.kind == MouseEvent::Kind::DoubleClick) {
    if (OnMouseDown) Raise([&] { OnMouseDown(event.button, event.x, event.y); });
  }
  // A double click raises OnMouseDown first, then OnDblClick.
  if (event.kind == MouseEvent::Kind::DoubleClick) Raise(OnDblClick);
}

void WindowlessChild::Join(Control& parent) { parent.graphics_.push_back(this); }

// Clears the hover and capture pointers too, since the next pointer event would otherwise call a
// child that has left.
void WindowlessChild::Leave(Control& parent) {
  std::erase(parent.graphics_, this);
  if (parent.hovered_ == this) parent.hovered_ = nullptr;
  if (parent.captured_ == this) parent.captured_ = nullptr;
}

void Control::SetAlign(Align align) {
  align_ = align;
  if (parent_ != nullptr) parent_->Realign();
}

void Control::Raise(const NotifyEvent& handler) const { application_.HandleEvent(handler); }

// In a 300 by 200 control, a top child of height 30 gets (0, 0, 300, 30), a right child of width
// 50 gets (250, 30, 50, 170) and the client gets (0, 30, 250, 170). Within a pass the order of
// creation decides, so the first right-aligned child lies outermost. Several client children would
// get the same rectangle.
void Control::Realign() {
  const Rect own = BoundsRect();
  int top = 0;
  int right = own.width;
  // Like the VCL: all top-aligned children first, then right-aligned, then the client; a
  // hidden child takes no room.
  for (Control* child : children_) {
    if (child->align_ != Align::Top || !child->visible_) continue;
    const int height = child->Height();
    child->SetBounds(0, top, own.width, height);
    top += height;
  }
  for (Control* child : children_) {
    if (child->align_ != Align::Right || !child->visible_) continue;
    const int width = child->Width();
    right -= width;
    child->SetBounds(right, top, width, own.height - top);
  }
  for (Control* child : children_) {
    if (child->align_ != Align::Client || !child->visible_) continue;
    child->SetBounds(0, top, std::max(0, right), std::max(0, own.height - top));
  }
}

Panel::Panel(Control& parent) : Control(parent.Application(), &parent) {
  Attach(GetToolkit().CreateWidget(WidgetKind::Panel, parent.Peer(), *this), true);
}

void Panel::PeerPaint(Canvas& canvas) {
  if (parentBackground_ && Parent() != nullptr) {
    // Shifts the parent's coordinates to the panel's: with the panel at (30, 30), a parent's
    // graphic at (50, 40) is painted at (20, 10).
    OffsetCanvas parentSurface(canvas, -Left(), -Top());
    Parent()->PaintGraphics(parentSurface);
  }
  Control::PeerPaint(canvas);
  Raise(OnPainted);
}

CheckBox::CheckBox(Control& parent) : Control(parent.Application(), &parent) {
  SetTabStop(true);
  auto peer = GetToolkit().CreateCheckBox(parent.Peer(), *this);
  // This peer_ is the class's own typed pointer and hides the private owning one in Control; it is
  // taken before the move empties peer.
  peer_ = peer.get();
  Attach(std::move(peer), true);
}

ListBox::ListBox(Control& parent) : Control(parent.Application(), &parent) {
  SetTabStop(true);
  auto peer = GetToolkit().CreateListBox(parent.Peer(), *this);
  peer_ = peer.get();
  Attach(std::move(peer), true);
}

// Needs no typed pointer: its text goes through the general Peer().
Edit::Edit(Control& parent) : Control(parent.Application(), &parent) {
  SetTabStop(true);
  Attach(GetToolkit().CreateWidget(WidgetKind::Edit, parent.Peer(), *this), true);
}

Button::Button(Control& parent) : Control(parent.Application(), &parent) {
  SetTabStop(true);
  Attach(GetToolkit().CreateWidget(WidgetKind::Button, parent.Peer(), *this), true);
}

}  // namespace ui
