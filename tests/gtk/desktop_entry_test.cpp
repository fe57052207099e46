#include <gtest/gtest.h>

#include <gio/gdesktopappinfo.h>
#include <glib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ui/gtk/desktop_entry.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "【VesharaWEB】极速登录器";

// Programs in folders with awkward names, as a player may put the client anywhere.
class DesktopEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("desktop-entry-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  std::string MakeProgram(const std::string& folder) {
    const fs::path program = root / folder / "vesharaweb";
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_all);
    return program.string();
  }

  fs::path WriteEntry(const std::string& entry) {
    const fs::path file = root / "launcher.desktop";
    std::ofstream(file, std::ios::binary) << entry;
    return file;
  }

  fs::path root;
};

// What a GIO launcher starts for the entry (GNOME and every GLib program): the arguments of
// its command line, or none when GIO refuses the entry.
std::vector<std::string> LaunchedArguments(const fs::path& file) {
  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(file.c_str());
  if (info == nullptr) return {};
  const char* line = g_app_info_get_commandline(G_APP_INFO(info));
  int argc = 0;
  char** argv = nullptr;
  std::vector<std::string> args;
  if (line != nullptr && g_shell_parse_argv(line, &argc, &argv, nullptr)) {
    args.assign(argv, argv + argc);
    g_strfreev(argv);
  }
  g_object_unref(info);
  return args;
}

bool Validates(const fs::path& file) {
  if (std::system("command -v desktop-file-validate >/dev/null") != 0) return true;
  return std::system(("desktop-file-validate '" + file.string() + "'").c_str()) == 0;
}

// GIO refuses a percent sign in the program's path (it looks the program up before it
// expands "%%") and cannot read an Exec value that is not UTF-8; other control characters
// make an entry invalid. No entry is written for those.
TEST_F(DesktopEntryTest, EveryEntryWrittenStartsExactlyItsProgram) {
  const struct {
    std::string folder;
    bool written;
  } programs[] = {
      {"plain", true},     {"a b/游戏 客户端", true}, {"quote\"d/`x`/$HOME/back\\slash", true},
      {"new\nline", true}, {"tab\there", true},       {"carriage\rreturn", true},
      {"'single'", true},  {"100%", false},           {"%u", false},
      {"Jos\xe9", false},  {"bell\a", false},         {"delete\x7f", false}};
  for (const auto& [folder, written] : programs) {
    const std::string program = MakeProgram(folder);
    const auto entry = ui::gtk::DesktopEntry(program, kName, root.string());
    EXPECT_EQ(entry.has_value(), written) << folder;
    if (!entry) continue;
    const fs::path file = WriteEntry(*entry);
    EXPECT_EQ(LaunchedArguments(file), std::vector<std::string>{program}) << *entry;
    EXPECT_TRUE(Validates(file)) << *entry;
    // Menus drop the launcher of a client that is gone.
    fs::remove(program);
    EXPECT_EQ(LaunchedArguments(file), std::vector<std::string>{}) << *entry;
  }
  // Where the executable's own path could not be read.
  EXPECT_FALSE(ui::gtk::DesktopEntry("", kName, root.string()));
}

TEST_F(DesktopEntryTest, AFolderNamedInAnotherEncodingIsDescribedReadably) {
  const std::string program = MakeProgram("plain");
  const auto entry = ui::gtk::DesktopEntry(program, kName, "/home/Jos\xe9/Bureau");
  ASSERT_TRUE(entry);
  const fs::path file = WriteEntry(*entry);
  EXPECT_EQ(LaunchedArguments(file), std::vector<std::string>{program}) << *entry;
  EXPECT_TRUE(Validates(file)) << *entry;
  EXPECT_NE(entry->find("Comment=/home/Jos\uFFFD/Bureau"), std::string::npos) << *entry;
}

}  // namespace
