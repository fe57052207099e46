/*
 * Common ground of the client tests: settings with predictable values, and a fixture that builds
 * the client on a fake toolkit. A test calls Start before it touches the windows, since the form
 * and browser pointers are null until then; after that it drives the fakes and reads the forms.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "app/client.h"
#include "cache/clean_cache.h"
#include "doubles/fake_toolkit.h"
#include "game/game_form.h"
#include "login/enter_form.h"
#include "settings/build_settings.h"
#include "ui/application.h"

namespace ui {
// GoogleTest finds this through the namespace of Rect, so a failed comparison prints coordinates.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}
}  // namespace ui

inline BuildSettings TestBuild(std::int32_t channel) {
  BuildSettings build;
  build.channel = channel;
  // Starts at 1, so row 0 keeps its default host; row 7 becomes "op7.test".
  for (std::size_t row = 1; row < build.operatorHosts.size(); ++row) {
    build.operatorHosts[row] = "op" + std::to_string(row) + ".test";
  }
  build.gameNumber3 = "33";
  build.serverNumber3 = "303";
  build.gameNumber4 = "44";
  build.gameNumber5 = "55";
  build.gameNumber6 = "66";
  build.gameNumber11 = "111";
  build.siteName12 = "十二站";
  build.siteName13 = "十三站";
  return build;
}

// The three windows created as at start-up, on the test doubles.
class ClientTest : public ::testing::Test {
 protected:
  void Start(std::int32_t channel = 14) {
    build_ = TestBuild(channel);
    client_.CreateWindows();
    Form1 = client_.Form1;
    Form3 = client_.Form3;
    Form2 = client_.Form2;
    login = toolkit.browsers.at(0);
    game = toolkit.browsers.at(1);
  }

  // The login window's launch state.
  const LaunchState& Launch() const { return Form1->Launch(); }

  // The order of the members matters: app is built on toolkit and client_ on app, and they are
  // destroyed in reverse.
  fake::FakeToolkit toolkit;
  ui::ApplicationObject app{toolkit};
  TForm1* Form1 = nullptr;
  TForm3* Form3 = nullptr;
  TForm2* Form2 = nullptr;
  fake::FakeBrowser* login = nullptr;
  fake::FakeBrowser* game = nullptr;

 private:
  BuildSettings build_;
  Client client_{app, build_};
};
