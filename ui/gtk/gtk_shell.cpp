#include "ui/gtk/gtk_shell.h"

#include "ui/gtk/desktop_entry.h"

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

// A desktop entry named after the link; written whole or not at all, and runnable so that
// file managers offer to start it from the desktop.
void GtkShell::CreateShortcut(const std::string& target, const std::string& folder,
                              const std::string& name) {
  if (!std::filesystem::is_directory(folder)) return;
  const std::string path = folder + "/" + name + ".desktop";
  const std::string entry = DesktopEntry(target, name, folder);
  if (!g_file_set_contents(path.c_str(), entry.c_str(), static_cast<gssize>(entry.size()),
                           nullptr)) {
    return;
  }
  std::error_code ignored;
  std::filesystem::permissions(path,
                               std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add, ignored);
}

}  // namespace ui::gtk
