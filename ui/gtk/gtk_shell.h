#pragma once

#include "ui/shell.h"

namespace ui::gtk {

// The freedesktop desktop: XDG folders and desktop entries as links.
class GtkShell : public Shell {
 public:
  std::string ModuleFileName() override;
  char PathSeparator() const override { return '/'; }
  std::optional<std::string> SpecialFolder(ShellFolder folder) override;
  void CreateShortcut(const std::string& target, const std::string& folder,
                      const std::string& name) override;
};

}  // namespace ui::gtk
