/*
 * Sends awkward executable paths through a desktop entry and back: DesktopEntry writes the text,
 * and LaunchedArguments decodes it as a launcher would. The path must come back as the one and
 * only argument.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include "ui/gtk/desktop_entry.h"

namespace {

// What a launcher does with the Exec key: unescape the string, expand "%%", split like a shell.
std::vector<std::string> LaunchedArguments(const std::string& entry) {
  GKeyFile* file = g_key_file_new();
  EXPECT_TRUE(
      g_key_file_load_from_data(file, entry.c_str(), entry.size(), G_KEY_FILE_NONE, nullptr));
  char* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
  std::string line = exec != nullptr ? exec : "";
  g_free(exec);
  g_key_file_free(file);
  // The search goes on behind the percent sign that was kept, so "%%%%" becomes "%%" and not "%".
  for (std::size_t at = line.find("%%"); at != std::string::npos; at = line.find("%%", at + 1)) {
    line.erase(at, 1);
  }
  int argc = 0;
  char** argv = nullptr;
  std::vector<std::string> args;
  // A line the shell parser rejects leaves args empty, which the caller's comparison then reports;
  // argv is only there to free on success.
  if (g_shell_parse_argv(line.c_str(), &argc, &argv, nullptr)) {
    args.assign(argv, argv + argc);
    g_strfreev(argv);
  }
  return args;
}

TEST(DesktopEntry, AnyExecutablePathStartsExactlyThatProgram) {
  for (const std::string path :
       {"/opt/vesharaweb/vesharaweb", "/home/a b/游戏 客户端/vesharaweb",
        "/tmp/quote\"d/`x`/$HOME/%u/%%/back\\slash/vesharaweb", "/tmp/new\nline/vesharaweb",
        "/tmp/tab\there/'single'/vesharaweb"}) {
    const std::string entry = ui::gtk::DesktopEntry(path, "【VesharaWEB】极速登录器", "/home/a b");
    EXPECT_EQ(LaunchedArguments(entry), std::vector<std::string>{path}) << entry;
  }
}

}  // namespace
