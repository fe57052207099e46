#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "ui/bitmap.h"
#include "ui/menu.h"

namespace ui {

// What the notification area reports of our icon.
class TrayEvents {
 public:
  // A click with the left button on the icon.
  virtual void TrayClicked() = 0;
  // The row at index of the icon's own menu was chosen.
  virtual void TrayMenuChosen(std::size_t index) = 0;

 protected:
  ~TrayEvents() = default;
};

// The native icon in the notification area; hidden until shown.
class TrayPeer {
 public:
  virtual ~TrayPeer() = default;
  virtual void SetIcon(const Bitmap& icon) = 0;
  virtual void SetHint(std::string_view hint) = 0;
  // The menu the icon opens at the pointer (on a right click where the shell tells clicks apart).
  virtual void SetMenu(std::span<const MenuLine> lines) = 0;
  virtual void SetVisible(bool visible) = 0;
  // True while the desktop has a notification area to show the icon in, and so a way back.
  virtual bool HasNotificationArea() const = 0;
};

// An icon in the notification area with a popup menu of its own.
class TrayIcon final : private TrayEvents {
 public:
  TrayIcon(ApplicationObject& application, PopupMenu& menu);
  void SetIcon(const Bitmap& icon) { peer_->SetIcon(icon); }
  void SetHint(std::string_view hint) { peer_->SetHint(hint); }
  // Showing takes the menu's captions as they are at that moment.
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }
  bool HasNotificationArea() const { return peer_->HasNotificationArea(); }
  NotifyEvent OnClick;

 private:
  void TrayClicked() override;
  void TrayMenuChosen(std::size_t index) override;

  ApplicationObject& application_;
  PopupMenu& menu_;
  std::unique_ptr<TrayPeer> peer_;
  bool visible_ = false;
};

}  // namespace ui
