/*
 * Checks that Win32Shell writes shell links that can be read back and that it leaves COM on the
 * calling thread as it found it. The fixture makes one folder under the temp path, CreateShortcut
 * writes into it, and ReadShellLink opens the link at a path the fixture builds for itself, so the
 * file name is checked along with the content.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

#include <shlobj.h>

#include "support/shell_link.h"
#include "ui/win32/text.h"
#include "ui/win32/win32_shell.h"

namespace {

using ui::win32::Widen;

constexpr const char* kName = "【VesharaWEB】极速登录器";

// A fresh folder with a name outside any ANSI code page's reach.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps parallel runs apart. Tests in one process get the same name, so each
    // relies on the one before having removed the folder.
    folder_ = std::wstring(temp) + L"链接 " + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  ~ShellTest() override {
    // RemoveDirectoryW removes only an empty folder, so the link has to go first.
    DeleteFileW(LinkPath().c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  std::string Folder() const { return ui::win32::Narrow(folder_); }
  std::wstring LinkPath() const { return folder_ + L"\\" + Widen(kName) + L".lnk"; }

  ui::win32::Win32Shell shell;

 private:
  std::wstring folder_;
};

TEST_F(ShellTest, WritesALinkDescribedByItsFolderAndReplacesAnOldOne) {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  const std::string notepad = ui::win32::Narrow(windows) + "\\notepad.exe";
  const std::string regedit = ui::win32::Narrow(windows) + "\\regedit.exe";

  shell.CreateShortcut(notepad, Folder(), kName);
  EXPECT_EQ(win32_test::ReadShellLink(LinkPath()).target, Widen(notepad));
  shell.CreateShortcut(regedit, Folder(), kName);
  const auto link = win32_test::ReadShellLink(LinkPath());
  EXPECT_EQ(link.target, Widen(regedit));
  EXPECT_EQ(link.description, Widen(Folder()));
}

// Each link initialises COM and uninitialises it again, whatever the thread had before.
TEST_F(ShellTest, LeavesTheThreadsComStateAsItWas) {
  // Any result but CO_E_NOTINITIALIZED, even another failure, counts as COM being up.
  const auto comIsUp = [] {
    IUnknown* link = nullptr;
    const HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IUnknown, reinterpret_cast<void**>(&link));
    if (link != nullptr) link->Release();
    return hr != CO_E_NOTINITIALIZED;
  };
  // Each flag starts at the opposite of what is expected, so a step that sets nothing fails the
  // test.
  bool upAfterwardsWithout = true;
  bool upAfterwardsWith = false;
  bool downAfterOwnUninitialize = false;
  std::thread([&] {
    shell.CreateShortcut("C:\\x.exe", Folder(), kName);
    upAfterwardsWithout = comIsUp();
    CoInitialize(nullptr);
    shell.CreateShortcut("C:\\x.exe", Folder(), kName);
    upAfterwardsWith = comIsUp();
    CoUninitialize();
    // Initialisations are counted: one left over from CreateShortcut would keep COM up after this
    // thread's single CoUninitialize.
    downAfterOwnUninitialize = !comIsUp();
  }).join();
  EXPECT_FALSE(upAfterwardsWithout);
  EXPECT_TRUE(upAfterwardsWith);
  EXPECT_TRUE(downAfterOwnUninitialize);
}

}  // namespace
