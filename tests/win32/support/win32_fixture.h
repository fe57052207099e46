#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/control.h"
#include "ui/win32/web_browser_peer.h"
#include "ui/win32/win32_shell.h"
#include "ui/win32/win32_toolkit.h"

namespace win32_test {

// The real shell, but for the web browser: the addresses it would open are recorded.
class RecordingShell : public ui::win32::Win32Shell {
 public:
  void OpenInWebBrowser(const std::string& url) override { webBrowserOpened.push_back(url); }
  std::vector<std::string> webBrowserOpened;
};

// The real toolkit; error messages are recorded instead of shown in a modal box, a test can
// act just before the message loop starts, and it can stand in for parts of the browser
// controls it creates.
class TestToolkit : public ui::win32::Win32Toolkit {
 public:
  using Win32Toolkit::Win32Toolkit;
  void ShowErrorMessage(std::string_view text) override { errors.emplace_back(text); }
  std::unique_ptr<browser::BrowserPeer> CreateBrowser(ui::WidgetPeer& parent,
                                                      browser::BrowserEvents& events) override {
    if (!controlAccess) return Win32Toolkit::CreateBrowser(parent, events);
    return std::make_unique<ui::win32::WebBrowserPeer>(reinterpret_cast<HWND>(parent.Handle()),
                                                       events, controlAccess());
  }
  void RunMessageLoop(ui::ApplicationObject& application) override {
    if (beforeLoop) beforeLoop(application);
    Win32Toolkit::RunMessageLoop(application);
  }

  ui::Shell& GetShell() override { return shell; }

  std::vector<std::string> errors;
  RecordingShell shell;
  std::function<void(ui::ApplicationObject&)> beforeLoop;
  // When set, each browser control created reaches its events and page through what it makes.
  std::function<std::unique_ptr<ui::win32::ControlAccess>()> controlAccess;
};

inline HWND WindowOf(const ui::Control& control) {
  return reinterpret_cast<HWND>(control.Handle());
}

inline std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// An initialised application on the real toolkit; no error may be shown.
class Win32Test : public ::testing::Test {
 protected:
  Win32Test() { app.Initialize(); }
  void TearDown() override { EXPECT_EQ(toolkit.errors, std::vector<std::string>{}); }

  TestToolkit toolkit;
  ui::ApplicationObject app{toolkit};
};

}  // namespace win32_test
