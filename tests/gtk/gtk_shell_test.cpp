/*
 * Runs GtkShell against real folders and reads back the launchers and icons it leaves there. The
 * fixture tests work in one test home, emptied around each test, and look at the folders found and
 * at an entry's text, mode and icons. The parameterised cases each change a folder or an
 * environment variable and run a whole start in a child process. The child compares the launchers
 * it finds with the expected set and answers through its exit code, which must be 0.
 */
#include <gtest/gtest.h>

#include <glib.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>

#include "assets/assets.h"
#include "test_home.h"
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

// Serves both as the asset's name and as the place below the data folder: 48 gives
// icons/hicolor/48x48/apps/vesharaweb.png.
std::string IconPath(int size) {
  const std::string edge = std::to_string(size);
  return "icons/hicolor/" + edge + "x" + edge + "/apps/vesharaweb.png";
}

ui::gtk::AppIcon TestIcon() { return {{16, Asset(IconPath(16))}, {48, Asset(IconPath(48))}}; }

// The test home, with the folders the shell looks in.
class GtkShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(home);
    fs::create_directories(home / "Desktop");
    fs::create_directories(home / "data" / "applications");
  }
  void TearDown() override { fs::remove_all(home); }

  const fs::path home = TestHome();
  ui::gtk::GtkShell shell{TestIcon()};
};

TEST_F(GtkShellTest, FindsTheDesktopAndTheApplicationsFolder) {
  EXPECT_EQ(shell.SpecialFolder(ui::ShellFolder::Desktop), (home / "Desktop").string());
  EXPECT_EQ(shell.SpecialFolder(ui::ShellFolder::Programs), (home / "data/applications").string());
  EXPECT_TRUE(fs::equivalent(shell.ModuleFileName(), "/proc/self/exe"));
}

TEST_F(GtkShellTest, WritesARunnableEntryAndReplacesAnOldOne) {
  const fs::path folder = home / "Desktop";
  const fs::path entry = folder / (std::string(kName) + ".desktop");
  // The temporary stream closes at the end of the statement, so the old entry is written out
  // before the shell replaces it.
  std::ofstream(entry) << "[Desktop Entry]\nExec=/old/place\n";
  shell.CreateShortcut("/opt/a b/vesharaweb", folder.string(), kName);
  const std::string text = Read(entry);
  EXPECT_NE(text.find("Exec=\"/opt/a b/vesharaweb\""), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("Name=") + kName), std::string::npos) << text;
  EXPECT_NE(text.find("Comment=" + folder.string()), std::string::npos) << text;
  EXPECT_EQ(text.find("/old/place"), std::string::npos);
  EXPECT_NE(fs::status(entry).permissions() & fs::perms::owner_exec, fs::perms::none);
  // The freedesktop validator accepts it, where it is installed.
  if (std::system("command -v desktop-file-validate >/dev/null") == 0) {
    EXPECT_EQ(std::system(("desktop-file-validate '" + entry.string() + "'").c_str()), 0);
  }
}

TEST_F(GtkShellTest, TheLauncherNamesTheIconItPutsIntoTheUsersIconTheme) {
  const fs::path folder = home / "Desktop";
  shell.CreateShortcut("/opt/vesharaweb", folder.string(), kName);
  const std::string text = Read(folder / (std::string(kName) + ".desktop"));
  EXPECT_NE(text.find("\nIcon=vesharaweb\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nStartupWMClass=VesharaWEB\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nCategories=Game;\n"), std::string::npos) << text;
  for (const auto& [size, png] : TestIcon()) {
    // Read gives an empty string for a missing file, which an empty asset would match.
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(Read(home / "data" / IconPath(size)), std::string(png.begin(), png.end()));
  }
}

TEST_F(GtkShellTest, AMissingOrUnusableFolderOrTargetWritesNothingAnywhere) {
  std::ofstream(home / "a-file") << "not a folder";
  shell.CreateShortcut("/opt/vesharaweb", (home / "missing").string(), kName);
  shell.CreateShortcut("/opt/vesharaweb", (home / "a-file").string(), kName);
  shell.CreateShortcut("/opt/100%/vesharaweb", (home / "Desktop").string(), kName);
  EXPECT_FALSE(fs::exists(home / "missing"));
  std::size_t files = 0;
  // The walk counts icons as well as launchers, so the one file allowed is a-file from above.
  for (const auto& item : fs::recursive_directory_iterator(home)) files += item.is_regular_file();
  EXPECT_EQ(files, 1U);
}

// A folder state or an environment in which the client starts, and the launchers it should then
// have written (relative to the home folder).
struct StartCase {
  // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
  // underscores.
  const char* name;
  // Runs in the child after the usual folders and variables are set up and before the shell
  // exists, so it only has to state what differs.
  std::function<void(const fs::path& home)> prepare;
  std::set<std::string> launchers;
  // Root passes every mode bit, so these run as an ordinary user.
  bool asUser = false;
};

const std::string kDesktopLauncher = "Desktop/" + std::string(kName) + ".desktop";
// Named as the installed menu entry, which it stands in for.
const std::string kProgramsLauncher = "data/applications/vesharaweb.desktop";

// Removes a tree that a case may have locked. Folders get the owner's rights back before they are
// listed, and symlink_status keeps a link from being followed, so a link to itself is removed as a
// link. Errors are ignored, as cleaning up should not change the outcome.
void ForceRemove(const fs::path& path) {
  std::error_code ignored;
  if (fs::is_directory(fs::symlink_status(path, ignored))) {
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::directory_iterator(path, ignored)) ForceRemove(entry.path());
  }
  fs::remove(path, ignored);
}

// Skips folders it may not enter and takes the walk's errors as codes, so a locked home still
// yields the launchers that can be reached.
std::set<std::string> LaunchersUnder(const fs::path& home) {
  std::set<std::string> found;
  std::error_code error;
  for (auto item = fs::recursive_directory_iterator(
           home, fs::directory_options::skip_permission_denied, error);
       !error && item != fs::recursive_directory_iterator(); item.increment(error)) {
    if (item->path().extension() == ".desktop") {
      found.insert(fs::relative(item->path(), home, error).string());
    }
  }
  return found;
}

// What the login window does at its start, in a home folder of its own; the exit code tells
// how it went. Runs in a process of its own: GLib reads the environment once per process.
[[noreturn]] void StartInFreshHome(const StartCase& start) {
  // Groups change before the user, because a process that has given up root may no longer change
  // them. Exit code 3 says the switch failed.
  if (start.asUser && ::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0) {
      std::_Exit(3);
    }
  }
  // mkdtemp fills in the six X in place, hence a writable array. The folder is made after the
  // switch of user, so it belongs to whoever runs the start.
  char pattern[] = "/tmp/shell-start-XXXXXX";
  const fs::path home = ::mkdtemp(pattern);
  fs::create_directories(home / "Desktop");
  fs::create_directories(home / "data" / "applications");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  // Has to come before the shell is built and GLib is asked for a folder: GLib keeps the first
  // answer, and a later change would go unnoticed.
  start.prepare(home);
  int code = 0;
  try {
    ui::gtk::GtkShell shell{TestIcon()};
    const std::string target = shell.ModuleFileName();
    for (const auto folder : {ui::ShellFolder::Desktop, ui::ShellFolder::Programs}) {
      if (const auto path = shell.SpecialFolder(folder)) shell.CreateShortcut(target, *path, kName);
    }
    const std::set<std::string> found = LaunchersUnder(home);
    if (found != start.launchers) {
      for (const auto& launcher : found) std::cerr << "written: " << launcher << "\n";
      code = 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "the start stopped: " << error.what() << "\n";
    // Turning the exception into a code lets the home still be removed below.
    code = 2;
  }
  ForceRemove(home);
  std::_Exit(code);
}

// GoogleTest finds this by its name and prints a case with it instead of dumping the struct's
// bytes.
void PrintTo(const StartCase& start, std::ostream* out) { *out << start.name; }

class LauncherStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(LauncherStartTest, NoFolderStateStopsTheStartOrMisplacesALauncher) {
  // Decided in the parent, as the child could only answer with exit code 3, which counts as a
  // failure.
  if (GetParam().asUser && ::geteuid() == 0 && ::getpwnam("nobody") == nullptr) {
    GTEST_SKIP() << "running as root with no user \"nobody\" to stand in for the player";
  }
  // A new process that reads the environment afresh, not a copy of this one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this test again up to here, then calls the function. The empty pattern accepts
  // whatever it prints, so the exit code alone decides.
  EXPECT_EXIT(StartInFreshHome(GetParam()), ::testing::ExitedWithCode(0), "");
}

// Names the desktop folder in the file GLib reads it from, so finding it does not depend on HOME.
void WriteUserDirs(const fs::path& home, const std::string& desktop) {
  fs::create_directories(home / "config");
  std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << desktop << "\"\n";
}

INSTANTIATE_TEST_SUITE_P(
    FolderStates, LauncherStartTest,
    ::testing::Values(
        StartCase{"SymlinkLoop",
                  [](const fs::path& home) {
                    fs::remove(home / "Desktop");
                    // The link points at itself, so resolving it fails although the name exists.
                    fs::create_directory_symlink(home / "Desktop", home / "Desktop");
                  },
                  {kProgramsLauncher}},
        // A fresh account: the menu's folder is made, the desktop's is not.
        StartCase{"NoDataFolderYet",
                  [](const fs::path& home) { fs::remove_all(home / "data"); },
                  {kDesktopLauncher, kProgramsLauncher}},
        StartCase{"NoDesktopFolder",
                  [](const fs::path& home) { fs::remove(home / "Desktop"); },
                  {kProgramsLauncher}},
        StartCase{"FolderIsAFile",
                  [](const fs::path& home) {
                    fs::remove(home / "Desktop");
                    std::ofstream(home / "Desktop") << "not a folder";
                  },
                  {kProgramsLauncher}},
        StartCase{"UnreadableParent",
                  [](const fs::path& home) { fs::permissions(home / "data", fs::perms::none); },
                  {kDesktopLauncher},
                  true},
        StartCase{"ReadOnlyFolder",
                  [](const fs::path& home) {
                    fs::permissions(home / "Desktop",
                                    fs::perms::owner_read | fs::perms::owner_exec);
                  },
                  {kProgramsLauncher},
                  true},
        StartCase{"IconFolderIsAFile",
                  [](const fs::path& home) { std::ofstream(home / "data" / "icons") << "a file"; },
                  {kDesktopLauncher, kProgramsLauncher}},
        StartCase{"NameOverNameMax",
                  [](const fs::path& home) {
                    // One byte over the limit for a single name: with NAME_MAX at 255 the name has
                    // 256, so the folder can't be created.
                    setenv("XDG_DATA_HOME", (home / std::string(NAME_MAX + 1, 'x')).c_str(), 1);
                  },
                  {kDesktopLauncher}},
        StartCase{"HomeUnset",
                  [](const fs::path& home) {
                    WriteUserDirs(home, (home / "Desktop").string());
                    unsetenv("HOME");
                  },
                  {kDesktopLauncher, kProgramsLauncher}},
        // Relative folders would be taken from wherever the client was started.
        StartCase{"RelativeDataHome",
                  [](const fs::path& home) {
                    // From here "data" leads to the real applications folder, so a launcher
                    // written through the relative path would be found and fail the case.
                    fs::current_path(home);
                    setenv("XDG_DATA_HOME", "data", 1);
                  },
                  {kDesktopLauncher}},
        StartCase{"RelativeHome",
                  [](const fs::path& home) {
                    // Both ./Desktop and ./.local/share/applications exist from here, so the empty
                    // set shows that relative folders are refused, not merely missing.
                    fs::current_path(home);
                    fs::create_directories(home / ".local/share/applications");
                    setenv("HOME", ".", 1);
                    unsetenv("XDG_CONFIG_HOME");
                    unsetenv("XDG_DATA_HOME");
                  },
                  {}}),
    [](const ::testing::TestParamInfo<StartCase>& row) { return row.param.name; });

}  // namespace
