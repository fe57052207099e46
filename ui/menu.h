#pragma once

#include <string>
#include <string_view>

#include "ui/control.h"

namespace ui {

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

}  // namespace ui
