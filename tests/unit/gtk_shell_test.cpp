/*
 * Runs the GTK shell against a throwaway home folder and checks the folders it finds and the
 * desktop entries it writes. The fixture points the environment at that folder before each test
 * and deletes it afterwards, so the user's own desktop is not touched.
 */
#include <gtest/gtest.h>

#include <glib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/gtk/gtk_shell.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "【VesharaWEB】极速登录器";

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A home folder of its own, with the XDG folders the shell looks in.
class GtkShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the path, which is why leftovers are removed first.
    home = fs::temp_directory_path() / ("shell-test-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "Desktop");
    fs::create_directories(home / "data" / "applications");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    // GLib caches the special folders, so it must read them again after the environment changes.
    // No user-dirs file exists in the config folder, and GLib then falls back to Desktop under the
    // home folder.
    g_reload_user_special_dirs_cache();
  }
  void TearDown() override { fs::remove_all(home); }

  fs::path home;
  ui::gtk::GtkShell shell;
};

TEST_F(GtkShellTest, FindsTheDesktopAndTheApplicationsFolder) {
  EXPECT_EQ(shell.SpecialFolder(ui::ShellFolder::Desktop), (home / "Desktop").string());
  EXPECT_EQ(shell.SpecialFolder(ui::ShellFolder::Programs), (home / "data/applications").string());
  // Compares the files themselves, since /proc/self/exe is a symbolic link and its text differs
  // from the program's path.
  EXPECT_TRUE(fs::equivalent(shell.ModuleFileName(), "/proc/self/exe"));
}

TEST_F(GtkShellTest, WritesARunnableEntryAndReplacesAnOldOne) {
  const fs::path folder = home / "Desktop";
  const fs::path entry = folder / (std::string(kName) + ".desktop");
  // The temporary stream closes at the end of this statement, so the old entry is on disk before
  // the shell replaces it.
  std::ofstream(entry) << "[Desktop Entry]\nExec=/old/place\n";
  shell.CreateShortcut("/opt/a b/vesharaweb", folder.string(), kName);
  const std::string text = Read(entry);
  // The path contains a space, so it must be quoted in the Exec line or it would be read as a
  // program with an argument.
  EXPECT_NE(text.find("Exec=\"/opt/a b/vesharaweb\""), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("Name=") + kName), std::string::npos) << text;
  EXPECT_NE(text.find("Comment=" + folder.string()), std::string::npos) << text;
  EXPECT_EQ(text.find("/old/place"), std::string::npos);
  // The entry must be executable by its owner, not merely readable.
  EXPECT_NE(fs::status(entry).permissions() & fs::perms::owner_exec, fs::perms::none);
  // The freedesktop validator accepts it, where it is installed.
  if (std::system("command -v desktop-file-validate >/dev/null") == 0) {
    EXPECT_EQ(std::system(("desktop-file-validate '" + entry.string() + "'").c_str()), 0);
  }
}

TEST_F(GtkShellTest, AMissingOrUnusableFolderWritesNothingAnywhere) {
  std::ofstream(home / "a-file") << "not a folder";
  shell.CreateShortcut("/opt/vesharaweb", (home / "missing").string(), kName);
  shell.CreateShortcut("/opt/vesharaweb", (home / "a-file").string(), kName);
  EXPECT_FALSE(fs::exists(home / "missing"));
  std::size_t files = 0;
  for (const auto& item : fs::recursive_directory_iterator(home)) files += item.is_regular_file();
  // Only a-file itself may be left. Counting the whole home tree also catches an entry written to
  // some other folder in it.
  EXPECT_EQ(files, 1U);
}

}  // namespace
