#include "ui/gtk/desktop_entry.h"

#include <glib.h>

namespace ui::gtk {

std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    // Inside quotes these four take a backslash; a percent sign is a field code unless doubled.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + "\"";
}

std::string DesktopEntry(const std::string& target, const std::string& name,
                         const std::string& comment) {
  constexpr const char* kGroup = "Desktop Entry";
  GKeyFile* file = g_key_file_new();
  g_key_file_set_string(file, kGroup, "Type", "Application");
  g_key_file_set_string(file, kGroup, "Version", "1.0");
  g_key_file_set_string(file, kGroup, "Name", name.c_str());
  g_key_file_set_string(file, kGroup, "Comment", comment.c_str());
  // The key-file writer adds its own escaping of backslashes and newlines on top.
  g_key_file_set_string(file, kGroup, "Exec", QuoteExecArgument(target).c_str());
  g_key_file_set_boolean(file, kGroup, "Terminal", FALSE);
  gsize length = 0;
  char* data = g_key_file_to_data(file, &length, nullptr);
  std::string text(data, length);
  g_free(data);
  g_key_file_free(file);
  return text;
}

}  // namespace ui::gtk
