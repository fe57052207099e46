#include "ui/gtk/desktop_entry.h"

#include <glib.h>

#include <string_view>

#include "ui/gtk/program_identity.h"

namespace ui::gtk {

namespace {

// Launchers look the program up before they expand "%%", so no path with a percent sign can
// be named; the Exec value must be UTF-8 text, and a control character other than the three
// that the key-file format escapes makes the entry invalid.
bool CanBeNamedInExec(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  if (!g_utf8_validate(path.data(), static_cast<gssize>(path.size()), nullptr)) return false;
  for (const char c : path) {
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    if (c == '%' || (control && c != '\t' && c != '\n' && c != '\r')) return false;
  }
  return true;
}

// One argument of the Exec key, quoted so that launchers pass it on unchanged.
std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// A string as a key-file value. GLib's own writer leaves a tab raw, which makes the entry
// invalid.
std::string KeyFileValue(std::string_view text) {
  std::string value;
  for (const char c : text) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\r':
        value += "\\r";
        break;
      default:
        value += c;
    }
  }
  return value;
}

}  // namespace

std::optional<std::string> DesktopEntry(const std::string& target, const std::string& name,
                                        const std::string& comment) {
  if (!CanBeNamedInExec(target)) return std::nullopt;
  constexpr const char* kGroup = "Desktop Entry";
  GKeyFile* file = g_key_file_new();
  g_key_file_set_string(file, kGroup, "Type", "Application");
  g_key_file_set_string(file, kGroup, "Version", "1.0");
  g_key_file_set_string(file, kGroup, "Name", name.c_str());
  // A folder named in another encoding is described as file managers show it.
  char* description = g_filename_display_name(comment.c_str());
  g_key_file_set_string(file, kGroup, "Comment", description);
  g_free(description);
  g_key_file_set_value(file, kGroup, "Exec", KeyFileValue(QuoteExecArgument(target)).c_str());
  // Menus hide the entry of a client that was removed or moved.
  g_key_file_set_value(file, kGroup, "TryExec", KeyFileValue(target).c_str());
  g_key_file_set_boolean(file, kGroup, "Terminal", FALSE);
  g_key_file_set_string(file, kGroup, "Icon", kProgramName);
  // Docks tie the running windows to the launcher by their class.
  g_key_file_set_string(file, kGroup, "StartupWMClass", kWindowClass);
  g_key_file_set_string(file, kGroup, "Categories", "Game;");
  gsize length = 0;
  char* data = g_key_file_to_data(file, &length, nullptr);
  std::string text(data, length);
  g_free(data);
  g_key_file_free(file);
  return text;
}

}  // namespace ui::gtk
