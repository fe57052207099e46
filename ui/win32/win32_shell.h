#pragma once

#include "ui/shell.h"

namespace ui::win32 {

// The Windows shell: special folders by CSIDL, shell links (.lnk) and the default browser.
class Win32Shell : public Shell {
 public:
  std::string ModuleFileName() override;
  char PathSeparator() const override { return '\\'; }
  std::optional<std::string> SpecialFolder(ShellFolder folder) override;
  void CreateShortcut(const std::string& target, const std::string& folder,
                      const std::string& name) override;
  void OpenInWebBrowser(const std::string& url) override;
};

}  // namespace ui::win32
