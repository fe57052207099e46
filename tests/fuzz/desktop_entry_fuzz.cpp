// The launcher written for the client's own path, which the player chooses by where they put
// the client: it starts exactly that program, or there is none. The input is the program's
// path, then a zero byte and the folder the launcher goes into (shown as its description).
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "ui/gtk/desktop_entry.h"

namespace {

constexpr const char* kGroup = "Desktop Entry";
const std::string kName = "【VesharaWEB】极速登录器";

// The words of a command line, split like a shell's; none when it cannot be split.
std::optional<std::vector<std::string>> ShellWords(const std::string& line) {
  int argc = 0;
  char** argv = nullptr;
  if (!g_shell_parse_argv(line.c_str(), &argc, &argv, nullptr)) return std::nullopt;
  std::vector<std::string> words(argv, argv + argc);
  g_strfreev(argv);
  return words;
}

// An Exec value with its field codes expanded as for a launch without files: "%%" stands for
// "%", and any other field code would be replaced by the launcher, so none may come from a
// path. None when the value holds one.
std::optional<std::string> ExpandedExec(const std::string& exec) {
  std::string line;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == '%') {
      if (i + 1 == exec.size() || exec[i + 1] != '%') return std::nullopt;
      ++i;
    }
    line += exec[i];
  }
  return line;
}

std::optional<std::string> ReadString(GKeyFile* file, const char* key) {
  char* value = g_key_file_get_string(file, kGroup, key, nullptr);
  if (value == nullptr) return std::nullopt;
  std::string text = value;
  g_free(value);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t zero = input.find('\0');
  const std::string path = input.substr(0, zero);
  const std::string folder = zero == std::string::npos ? "" : input.substr(zero + 1);

  // No launcher at all is a clear outcome for a path that none can start.
  const auto entry = ui::gtk::DesktopEntry(path, kName, folder);
  if (!entry) return 0;

  // Read back as every launcher reads it: the key file, then the Exec line.
  GKeyFile* file = g_key_file_new();
  const bool loaded = g_key_file_load_from_data(file, entry->data(), entry->size(), G_KEY_FILE_NONE,
                                                nullptr) != FALSE;
  const auto type = ReadString(file, "Type");
  const auto name = ReadString(file, "Name");
  const auto exec = ReadString(file, "Exec");
  const auto tryExec = ReadString(file, "TryExec");
  g_key_file_free(file);
  FUZZ_CHECK(loaded);
  FUZZ_CHECK(type == "Application");
  FUZZ_CHECK(name == kName);
  FUZZ_CHECK(exec.has_value());
  FUZZ_CHECK(tryExec == path);
  // GIO looks the program up by the line as written, then launches the expanded line.
  const auto named = ShellWords(*exec);
  FUZZ_CHECK(named && !named->empty() && named->front() == path);
  const auto expanded = ExpandedExec(*exec);
  FUZZ_CHECK(expanded && ShellWords(*expanded) == std::vector<std::string>{path});
  return 0;
}
