#pragma once

#include "ui/gtk/app_icon.h"
#include "ui/shell.h"

namespace ui::gtk {

// The freedesktop desktop: XDG folders and desktop entries as links, which show the
// application icon from the user's icon theme.
class GtkShell : public Shell {
 public:
  explicit GtkShell(AppIcon icon) : icon_(std::move(icon)) {}

  std::string ModuleFileName() override;
  char PathSeparator() const override { return '/'; }
  std::optional<std::string> SpecialFolder(ShellFolder folder) override;
  void CreateShortcut(const std::string& target, const std::string& folder,
                      const std::string& name) override;
  void OpenInWebBrowser(const std::string& url) override;

 private:
  AppIcon icon_;
  bool iconInstalled_ = false;
};

}  // namespace ui::gtk
