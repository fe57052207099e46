/*
 * Turns menu items into rows for the toolkit's native popup and routes the picked row's index back
 * to its item's handler.
 */
#include "ui/menu.h"

#include "ui/application.h"
#include "ui/toolkit.h"

namespace ui {

PopupMenu::PopupMenu(ApplicationObject& application, std::vector<MenuItem*> items)
    : application_(application), items_(std::move(items)) {}

std::vector<MenuLine> PopupMenu::Lines() const {
  std::vector<MenuLine> lines;
  lines.reserve(items_.size());
  for (const MenuItem* item : items_) lines.push_back({item->Caption(), item->ShortcutText()});
  return lines;
}

void PopupMenu::Popup(int x, int y) {
  const std::vector<MenuLine> lines = Lines();
  // The toolkit may return before a row is picked, so this menu must outlive the callback.
  application_.GetToolkit().PopupMenu(lines, {x, y}, [this](std::size_t index) { Choose(index); });
}

void PopupMenu::Choose(std::size_t index) {
  if (index < items_.size()) application_.WhenInputAllowed(items_[index]->OnClick);
}

}  // namespace ui
