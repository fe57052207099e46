/*
 * Runs the client's start-up inside the test process and checks the per-user registry value that
 * sets the document mode of its browser controls. Values are stored under a program's file name,
 * so the tests look both at this executable's value and at another program's, which must stay as
 * it was. StartUp reads the value while controls are being created, since the mode has to be in
 * place before the first one. SetUp and TearDown bring the real registry to a known state around
 * each test.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client.h"
#include "login/enter_form.h"
#include "support/browser_emulation.h"
#include "support/win32_fixture.h"

namespace {

using win32_test::BrowserEmulationFor;

constexpr const wchar_t* kOtherProgram = L"other-game.exe";
constexpr DWORD kOtherMode = 7000;

// Keeps what follows the last backslash: C:\t\tests.exe gives tests.exe. Without a backslash, npos
// + 1 wraps to 0 and the whole name is kept.
std::wstring OwnName() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring whole = path;
  return whole.substr(whole.rfind(L'\\') + 1);
}

void SetMode(const wchar_t* program, std::optional<DWORD> mode) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, ui::win32::kBrowserEmulationKey, 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (mode) {
    RegSetValueExW(key, program, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*mode), sizeof *mode);
  } else {
    // Deleting a value that does not exist fails, and the result is ignored, so clearing works
    // whether or not one was set.
    RegDeleteValueW(key, program);
  }
  RegCloseKey(key);
}

// Start-up as the process entry runs it, with or without a document mode for its browser
// controls; this program has no value of its own before, and another program has one.
class BrowserEmulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMode(OwnName().c_str(), std::nullopt);
    SetMode(kOtherProgram, kOtherMode);
  }
  void TearDown() override {
    SetMode(OwnName().c_str(), std::nullopt);
    SetMode(kOtherProgram, std::nullopt);
  }

  // This program's value when start-up created its first browser control.
  std::optional<DWORD> StartUp(std::optional<std::uint32_t> browserEmulation) {
    win32_test::TestToolkit toolkit(browserEmulation);
    std::vector<std::optional<DWORD>> atEachControl;
    toolkit.controlAccess = [&] {
      atEachControl.push_back(BrowserEmulationFor(OwnName()));
      return std::make_unique<ui::win32::ControlAccess>();
    };
    ui::ApplicationObject app(toolkit);
    BuildSettings build;
    build.channel = 40;
    Client client(app, build);
    // The close message waits in the queue until the loop takes it, so Run ends without a player.
    toolkit.beforeLoop = [&](ui::ApplicationObject&) {
      PostMessageW(win32_test::WindowOf(*client.Form1), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(client.Run(), 0);
    EXPECT_EQ(toolkit.errors, std::vector<std::string>{});
    EXPECT_FALSE(atEachControl.empty());
    // EXPECT_FALSE does not stop the function, so front() needs its own guard against an empty
    // list.
    return atEachControl.empty() ? std::nullopt : atEachControl.front();
  }
};

TEST_F(BrowserEmulationTest, TheModeIsAskedForThisProgramBeforeItsFirstControl) {
  EXPECT_EQ(StartUp(11001), 11001U);
  EXPECT_EQ(BrowserEmulationFor(OwnName()), 11001U);
  EXPECT_EQ(BrowserEmulationFor(kOtherProgram), kOtherMode);
}

TEST_F(BrowserEmulationTest, WithoutOneNothingIsWritten) {
  EXPECT_FALSE(StartUp(std::nullopt).has_value());
  EXPECT_FALSE(BrowserEmulationFor(OwnName()).has_value());
  EXPECT_EQ(BrowserEmulationFor(kOtherProgram), kOtherMode);
}

}  // namespace
