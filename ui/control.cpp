#include "ui/control.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/toolkit.h"

namespace ui {

Control::Control(ApplicationObject& application, Control* parent)
    : application_(application), parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

Control::~Control() {
  if (parent_ != nullptr) std::erase(parent_->children_, this);
}

void Control::Attach(std::unique_ptr<WidgetPeer> peer, bool visible) {
  peer_ = std::move(peer);
  visible_ = visible;
  peer_->SetVisible(visible);
}

Toolkit& Control::GetToolkit() const { return application_.GetToolkit(); }

void Control::SetBounds(int left, int top, int width, int height) {
  const Rect old = peer_->Bounds();
  const Rect bounds = ConstrainBounds({left, top, width, height});
  peer_->SetBounds(bounds);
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
  SetBounds(r.left, r.top, width, r.height);
}

void Control::SetHeight(int height) {
  const Rect r = BoundsRect();
  SetBounds(r.left, r.top, r.width, height);
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  peer_->SetVisible(visible);
}

void Control::SetAlign(Align align) {
  align_ = align;
  if (parent_ != nullptr) parent_->Realign();
}

void Control::Raise(const NotifyEvent& handler) const { application_.HandleEvent(handler); }

void Control::Realign() {
  const Rect own = BoundsRect();
  int top = 0;
  int right = own.width;
  // Like the VCL: all top-aligned children first, then right-aligned, then the client.
  for (Control* child : children_) {
    if (child->align_ != Align::Top) continue;
    const int height = child->Height();
    child->SetBounds(0, top, own.width, height);
    top += height;
  }
  for (Control* child : children_) {
    if (child->align_ != Align::Right) continue;
    const int width = child->Width();
    right -= width;
    child->SetBounds(right, top, width, own.height - top);
  }
  for (Control* child : children_) {
    if (child->align_ != Align::Client) continue;
    child->SetBounds(0, top, std::max(0, right), std::max(0, own.height - top));
  }
}

Panel::Panel(Control& parent) : Control(parent.Application(), &parent) {
  Attach(GetToolkit().CreateWidget(WidgetKind::Panel, parent.Peer(), *this), true);
}

Label::Label(Control& parent) : Control(parent.Application(), &parent) {
  Attach(GetToolkit().CreateWidget(WidgetKind::Label, parent.Peer(), *this), true);
}

Edit::Edit(Control& parent) : Control(parent.Application(), &parent) {
  Attach(GetToolkit().CreateWidget(WidgetKind::Edit, parent.Peer(), *this), true);
}

Button::Button(Control& parent) : Control(parent.Application(), &parent) {
  Attach(GetToolkit().CreateWidget(WidgetKind::Button, parent.Peer(), *this), true);
}

}  // namespace ui
