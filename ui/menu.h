#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

// One row of a native popup menu: the caption and, right-aligned, the shortcut's text.
struct MenuLine {
  std::string caption;
  std::string shortcutText;

  bool operator==(const MenuLine&) const = default;
};

class MenuItem {
 public:
  MenuItem(std::string_view caption, std::string_view shortcutText = {})
      : caption_(caption), shortcutText_(shortcutText) {}
  void SetCaption(std::string_view caption) { caption_ = caption; }
  const std::string& Caption() const { return caption_; }
  const std::string& ShortcutText() const { return shortcutText_; }
  NotifyEvent OnClick;

 private:
  std::string caption_;
  std::string shortcutText_;
};

// A popup menu attached to no control: its items' shortcut texts are shown only.
class PopupMenu {
 public:
  PopupMenu(ApplicationObject& application, std::vector<MenuItem*> items);
  // Opens the menu with its top-left corner at a screen point; a chosen item's OnClick runs
  // once the menu has closed.
  void Popup(int x, int y);
  // The rows as they stand now (captions may change after creation).
  std::vector<MenuLine> Lines() const;
  // Runs the OnClick of the item at index.
  void Choose(std::size_t index);

 private:
  ApplicationObject& application_;
  std::vector<MenuItem*> items_;
};

}  // namespace ui
