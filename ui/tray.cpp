/*
 * Shows a notification icon whose clicks and menu choices come back as events and run through
 * WhenInputAllowed.
 */
#include "ui/tray.h"

#include "ui/application.h"
#include "ui/toolkit.h"

namespace ui {

TrayIcon::TrayIcon(ApplicationObject& application, PopupMenu& menu)
    : application_(application),
      menu_(menu),
      peer_(application.GetToolkit().CreateTrayIcon(*this)) {}

void TrayIcon::SetVisible(bool visible) {
  if (visible) {
    // Captions changed while the icon shows reach its menu only at the next SetVisible(true).
    const std::vector<MenuLine> lines = menu_.Lines();
    peer_->SetMenu(lines);
  }
  visible_ = visible;
  peer_->SetVisible(visible);
}

void TrayIcon::TrayClicked() { application_.WhenInputAllowed(OnClick); }

void TrayIcon::TrayMenuChosen(std::size_t index) { menu_.Choose(index); }

}  // namespace ui
