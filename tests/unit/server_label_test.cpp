#include <gtest/gtest.h>

#include "game/server_label.h"

namespace {

struct LabelCase {
  const char* url;
  std::optional<std::string> label;
};

class ServerLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ServerLabelTest, FollowsTheAddress) {
  EXPECT_EQ(ServerLabel(GetParam().url, "160RA网页游戏-VesharaWEB-"), GetParam().label)
      << GetParam().url;
}

const std::string kTitle = "160RA网页游戏-VesharaWEB-";

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerLabelTest,
    ::testing::Values(
        LabelCase{"http://s12.game.com/play?client=pc", kTitle + "12服"},
        LabelCase{"HTTP://S12.game.com/play", kTitle + "12服"},
        LabelCase{"Http://s7.game.com/", kTitle + "7服"},
        LabelCase{"https://s12.game.com/play", std::nullopt},
        LabelCase{"http://www.game.com/", std::nullopt},
        // No dot at all, a dot right after the prefix, and the first dot before the prefix.
        LabelCase{"http://s12/play", kTitle + "服"}, LabelCase{"http://s.game.com/", kTitle + "服"},
        LabelCase{"http://www.a.com/?to=http://s5.game.com/", kTitle + "服"},
        // The prefix at the very end: nothing follows it.
        LabelCase{"x.http://s", kTitle + "服"},
        LabelCase{"http://s9999.game.com/", kTitle + "9999服"},
        // Unicode text passes through whole.
        LabelCase{"http://s一区.游戏.com/", kTitle + "一区服"}));

TEST(ServerLabel, LongLabelsAreKeptWhole) {
  const std::string number(300, '7');
  const auto label = ServerLabel("http://s" + number + ".game.com/", "t");
  ASSERT_TRUE(label.has_value());
  EXPECT_EQ(*label, "t" + number + "服");
}

}  // namespace
