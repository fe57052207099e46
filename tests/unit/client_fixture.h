#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "app/build_settings.h"
#include "app/launch_state.h"
#include "cache/clean_cache.h"
#include "doubles/fake_toolkit.h"
#include "game/game_form.h"
#include "login/enter_form.h"
#include "ui/application.h"

namespace ui {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}
}  // namespace ui

inline BuildSettings TestBuild(std::int32_t channel) {
  BuildSettings build;
  build.channel = channel;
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
    app.CreateForm(Form1, build_);
    app.CreateForm(Form3);
    app.CreateForm(Form2);
    login = toolkit.browsers.at(0);
    game = toolkit.browsers.at(1);
  }

  fake::FakeToolkit toolkit;
  ui::ApplicationObject app{toolkit};
  fake::FakeBrowser* login = nullptr;
  fake::FakeBrowser* game = nullptr;

 private:
  BuildSettings build_;
};
