#include "ui/gtk/gtk_shell.h"

#include "ui/gtk/desktop_entry.h"
#include "ui/gtk/program_identity.h"

#include <gio/gio.h>
#include <glib.h>

#include <filesystem>
#include <system_error>

namespace ui::gtk {

namespace {

// A relative folder would be taken from wherever the client happened to be started.
std::optional<std::string> AbsoluteFolder(const char* path) {
  if (path == nullptr || !g_path_is_absolute(path)) return std::nullopt;
  return std::string(path);
}

}  // namespace

std::string GtkShell::ModuleFileName() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::optional<std::string> GtkShell::SpecialFolder(ShellFolder folder) {
  if (folder == ShellFolder::Desktop) {
    return AbsoluteFolder(g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP));
  }
  const auto data = AbsoluteFolder(g_get_user_data_dir());
  if (!data) return std::nullopt;
  return *data + "/applications";
}

// A desktop entry named after the link; written whole or not at all, and runnable so that
// file managers offer to start it from the desktop. No state of the folder may stop the start.
// In the applications folder the entry takes the installed menu entry's file name, so that it
// stands in for that one instead of showing beside it. A fresh account may have no applications
// folder yet, so that one is made as the data folder's standard subfolder; the desktop folder
// is the player's own to make.
void GtkShell::CreateShortcut(const std::string& target, const std::string& folder,
                              const std::string& name) {
  const bool applications = folder == SpecialFolder(ShellFolder::Programs);
  if (applications) g_mkdir_with_parents(folder.c_str(), 0700);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  const auto entry = DesktopEntry(target, name, folder);
  if (!entry) return;
  // Once per start, before the first entry names it, whatever becomes of it.
  if (!iconInstalled_) {
    iconInstalled_ = true;
    if (const auto data = AbsoluteFolder(g_get_user_data_dir())) {
      InstallThemeIcon(icon_, *data, kProgramName);
    }
  }
  const std::string path = folder + "/" + (applications ? kProgramName : name) + ".desktop";
  if (!g_file_set_contents(path.c_str(), entry->c_str(), static_cast<gssize>(entry->size()),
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

// The desktop's handler for the address's scheme: what the player set as the web browser.
void GtkShell::OpenInWebBrowser(const std::string& url) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
    g_warning("No web browser opened %s: %s", url.c_str(), error->message);
    g_error_free(error);
  }
}

}  // namespace ui::gtk
