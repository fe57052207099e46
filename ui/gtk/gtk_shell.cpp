#include "ui/gtk/gtk_shell.h"

#include <glib.h>

#include <filesystem>
#include <system_error>

namespace ui::gtk {

std::string GtkShell::ModuleFileName() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::optional<std::string> GtkShell::SpecialFolder(ShellFolder folder) {
  if (folder == ShellFolder::Desktop) {
    const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
    if (desktop == nullptr) return std::nullopt;
    return std::string(desktop);
  }
  return std::string(g_get_user_data_dir()) + "/applications";
}

void GtkShell::CreateShortcut(const std::string& /*target*/, const std::string& /*folder*/,
                              const std::string& /*name*/) {}

}  // namespace ui::gtk
