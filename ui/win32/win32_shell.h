#pragma once

#include "ui/shell.h"

namespace ui::win32 {

// The Windows shell: special folders by CSIDL and shell links (.lnk).
class Win32Shell : public Shell {
 public:
  std::string ModuleFileName() override;
  char PathSeparator() const override { return '\\'; }
  std::optional<std::string> SpecialFolder(ShellFolder folder) override;
  void CreateShortcut(const std::string& target, const std::string& folder,
                      const std::string& name) override;
};

}  // namespace ui::win32
