#include "test_home.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// GLib reads the home folders once per process, so they are set before the first test.
class TestHomeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::filesystem::path home = TestHome();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(TestHome()); }
};

[[maybe_unused]] const auto* const kTestHome =
    ::testing::AddGlobalTestEnvironment(new TestHomeEnvironment);

}  // namespace

std::filesystem::path TestHome() {
  return std::filesystem::temp_directory_path() / ("gtk-test-home-" + std::to_string(::getpid()));
}
