#include <gtest/gtest.h>

#include "settings/channel_table.h"
#include "unit/client_fixture.h"

namespace {

struct RowCase {
  std::int32_t channel;
  const char* name;
  const char* address;
};

class ChannelTableTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ChannelTableTest, ComposesNameAndAddress) {
  const RowCase& c = GetParam();
  const auto row = LookUpChannel(c.channel, TestBuild(c.channel));
  // An ASSERT, because the next lines dereference the row and an empty optional has to end the
  // test here.
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->displayName, c.name);
  EXPECT_EQ(row->loginAddress, c.address);
}

// The expected texts show where settings end up: channel 3 combines host op3.test, game number 33
// and server number 303, while channels 12 and 13 take their names from the site names.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChannelTableTest,
    ::testing::Values(
        RowCase{0, "测试", "about:blank"},
        RowCase{1, "百度游戏", "http://op1.test/vshr/micro-client/"},
        RowCase{3, "风行游戏",
                "http://op3.test/api/3rd.php?gameid=33&serverid=303&type=weiduan&flag=1"},
        RowCase{4, "顺网游戏", "http://op4.test/embed/44/"},
        RowCase{5, "搜狗游戏", "http://op5.test/clientindex.do?gid=55"},
        RowCase{6, "RAV游戏", "http://op6.test/weiduan/login?game_id=66"},
        RowCase{9, "游戏网", "http://op9.test/mini/vshr/login.php?__t=1433743931"},
        RowCase{11, "VU669网页游戏", "http://op11.test/game-index-client_login.html?gid=111"},
        RowCase{12, "十二站", "http://op12.test/client/index.php"},
        RowCase{13, "十三站", "http://op13.test/Dlq/vshr-client/index.html"},
        RowCase{14, "160RA网页游戏", "http://op14.test/Vsa"},
        RowCase{17, "凤凰游戏", "http://op17.test/webgame/vshr/client-index.shtml"}));

// Set or not by the build, row by row.
TEST(ChannelTable, EachRowCarriesItsOperatorsDocumentMode) {
  BuildSettings build = TestBuild(14);
  build.browserEmulation[14] = 11001;
  EXPECT_EQ(LookUpChannel(14, build)->browserEmulation, 11001U);
  EXPECT_FALSE(LookUpChannel(13, build)->browserEmulation.has_value());
}

TEST(ChannelTable, NumbersWithoutARowHaveNone) {
  // Having no row does not make a number unused: 974 still selects its own tray caption in the
  // game window.
  for (const std::int32_t channel : {-1, 18, 40, 974}) {
    EXPECT_FALSE(LookUpChannel(channel, TestBuild(channel)).has_value()) << channel;
  }
}

}  // namespace
