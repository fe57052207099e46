#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pages/local_page.h"
#include "unit/client_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kLoginPage = "http://op14.test/Vsa";
constexpr const char* kGamePage = "http://s1.game.test/?client=pc&windowsize=max";

// The one script written into the blank page, or "" when none or several were.
std::string WrittenPage(const fake::FakeBrowser& browser) {
  return browser.pageWrites.size() == 1 ? browser.pageWrites[0] : "";
}

class LoginRecoveryTest : public ClientTest {
 protected:
  void SetUp() override {
    Start();
    login->RaiseNavigateComplete("about:blank");  // the loading line
    login->RaiseNavigateComplete(kLoginPage);
    login->calls.clear();
    login->pageWrites.clear();
  }
};

TEST_F(LoginRecoveryTest, AGoneProcessLoadsTheLoginPageAgainThenShowsTheStoppedPage) {
  toolkit.tickCount = 50000;
  login->RaiseProcessGone();
  EXPECT_THAT(login->Navigations(), ElementsAre(kLoginPage));
  login->RaiseNavigateComplete(kLoginPage);

  toolkit.tickCount += 9999;
  login->RaiseProcessGone();
  EXPECT_THAT(login->Navigations(), ElementsAre(kLoginPage, "about:blank"));
  login->RaiseNavigateComplete("about:blank");
  const std::string page = WrittenPage(*login);
  EXPECT_THAT(page, HasSubstr("登录页面已停止运行……"));
  EXPECT_THAT(page, HasSubstr("<a href=\"http://op14.test/Vsa\""));
  EXPECT_THAT(page, Not(HasSubstr("setTimeout")));

  // Dying under the stopped page changes nothing: no loop of reloads.
  toolkit.tickCount += 60000;
  login->RaiseProcessGone();
  EXPECT_EQ(login->Navigations().size(), 2U);

  // Its link brings the login page back, which is reloaded again when it dies later on.
  login->RaiseNavigateComplete(kLoginPage);
  login->RaiseProcessGone();
  EXPECT_EQ(login->Navigations().back(), kLoginPage);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(Form2->Visible());
}

TEST_F(LoginRecoveryTest, ALoginPageThatCannotBeHadShowsTheRetryPage) {
  EXPECT_TRUE(login->RaiseNavigateError(kLoginPage));
  EXPECT_THAT(login->Navigations(), ElementsAre("about:blank"));
  // A frame's blank page is not the one the page waits for.
  login->RaiseNavigateComplete("about:blank", /*topLevel=*/false);
  EXPECT_THAT(login->pageWrites, IsEmpty());
  login->RaiseNavigateComplete("about:blank");
  const std::string page = WrittenPage(*login);
  EXPECT_THAT(page, HasSubstr("登录页面无法打开，请检查网络连接……"));
  EXPECT_THAT(page, HasSubstr("<a href=\"http://op14.test/Vsa\""));
  EXPECT_THAT(page, HasSubstr("setTimeout(function () { location.href = 'http://op14.test/Vsa'; "
                              "}, 30000);"));
  // An engine that cannot show the blank page either gets no other: no loop of blank pages.
  login->calls.clear();
  EXPECT_FALSE(login->RaiseNavigateError("about:blank"));
  EXPECT_THAT(login->calls, IsEmpty());
  // The page gets the dark background like every completed page.
  login->RaiseDocumentComplete("about:blank");
  EXPECT_EQ(login->pageWrites.back(), "JavaScript: document.body.style.backgroundColor='#0e0905';");
}

TEST_F(ClientTest, TestModeRecoversTheAddressLastTyped) {
  Start(0);
  Form1->Edit1.SetText("http://typed.test/");
  Form1->Button1Click();
  login->calls.clear();
  login->RaiseProcessGone();
  EXPECT_THAT(login->Navigations(), ElementsAre("http://typed.test/"));
}

TEST_F(LoginRecoveryTest, TheLoginPageIsLeftWithoutAQuestion) {
  EXPECT_TRUE(login->RaiseBeforeUnload());
}

TEST_F(LoginRecoveryTest, AfterTheHandOverTheLoginWindowStaysBlank) {
  ASSERT_TRUE(login->RaiseBeforeNavigate(kGamePage));
  login->calls.clear();
  login->RaiseProcessGone();
  EXPECT_FALSE(login->RaiseNavigateError("about:blank"));
  EXPECT_THAT(login->calls, IsEmpty());
  EXPECT_FALSE(Form1->Visible());
}

// A restored game window past the hand-over, its label showing the page's title.
class GameRecoveryTest : public ClientTest {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(login->RaiseBeforeNavigate(kGamePage));
    game->page->title = "第1服";
    game->RaiseNavigateComplete(kGamePage);
    game->RaiseDocumentComplete(kGamePage);
    game->calls.clear();
    game->pageWrites.clear();
  }
};

struct DeathCase {
  const char* name;
  std::vector<std::uint32_t> times;
  // "reload" or "stopped" after each death, in order.
  std::vector<std::string> outcomes;
};

class ReloadCalmTest : public GameRecoveryTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(ReloadCalmTest, ReloadsUnlessThePageDiedSoonAfterTheLastReload) {
  std::vector<std::string> outcomes;
  for (const std::uint32_t time : GetParam().times) {
    toolkit.tickCount = time;
    game->calls.clear();
    game->RaiseProcessGone();
    const auto navigations = game->Navigations();
    outcomes.push_back(navigations == std::vector<std::string>{kGamePage}       ? "reload"
                       : navigations == std::vector<std::string>{"about:blank"} ? "stopped"
                                                                                : "nothing");
    // Whatever was loaded arrives.
    if (!navigations.empty()) game->RaiseNavigateComplete(navigations.back());
  }
  EXPECT_EQ(outcomes, GetParam().outcomes);
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, ReloadCalmTest,
    ::testing::Values(
        DeathCase{"FifteenSecondsApartThenSoonAfter",
                  {1000, 16000, 31000, 34000},
                  {"reload", "reload", "reload", "stopped"}},
        DeathCase{"JustUnderTenSeconds", {0, 9999}, {"reload", "stopped"}},
        DeathCase{"TenSeconds", {0, 10000}, {"reload", "reload"}},
        DeathCase{"AcrossTheTickCountsWrap", {0xFFFFF000U, 0x00001000U}, {"reload", "stopped"}},
        DeathCase{"UnderTheStoppedPage", {0, 100, 60000}, {"reload", "stopped", "nothing"}}),
    [](const auto& row) { return row.param.name; });

TEST_F(GameRecoveryTest, OnlyThePageComesBackAndTheWindowStaysAsItWas) {
  // Restored by the player although the address asks to fill the screen, then hidden to the
  // tray: the game is not started again, which would fill it.
  Form2->SetWindowMode(WindowMode::Restore);
  Form2->N2Click();
  const ui::Rect bounds = Form2->BoundsRect();
  const std::string label = Form2->Label1.Caption();

  game->RaiseProcessGone();
  EXPECT_THAT(game->Navigations(), ElementsAre(kGamePage));
  EXPECT_EQ(Form2->BoundsRect(), bounds);
  EXPECT_FALSE(Form2->Maximized());
  EXPECT_EQ(Form2->Label1.Caption(), label);
  EXPECT_FALSE(Form2->Visible());
  EXPECT_TRUE(toolkit.trays.at(0)->visible);
  // The login window neither hands over again nor loads anything.
  login->calls.clear();
  login->RaiseProcessGone();
  EXPECT_THAT(login->calls, IsEmpty());
  // The game window's filter is still the one installed: F9 brings the window back.
  ui::Message f9{.hwnd = Form2->Handle(), .message = ui::kWmKeyDown, .wParam = ui::kVkF9};
  EXPECT_TRUE(app.ProcessMessage(f9));
  EXPECT_TRUE(Form2->Visible());
}

TEST_F(GameRecoveryTest, TheStoppedPageOffersTheGameAgainAndF5LoadsIt) {
  game->RaiseProcessGone();
  game->RaiseProcessGone();
  game->RaiseNavigateComplete("about:blank");
  const std::string page = WrittenPage(*game);
  EXPECT_THAT(page, HasSubstr("游戏页面已停止运行……"));
  EXPECT_THAT(page, HasSubstr("<a href=\"http://s1.game.test/?client=pc&amp;windowsize=max\""));
  EXPECT_THAT(page, HasSubstr("bgcolor=\"#0e0905\""));

  game->calls.clear();
  Form2->RefreshGame();
  EXPECT_THAT(game->calls, ElementsAre(std::string("Navigate ") + kGamePage));
  // Once the game is back, F5 reloads whatever the game shows.
  game->RaiseNavigateComplete(kGamePage);
  game->calls.clear();
  Form2->RefreshGame();
  EXPECT_THAT(game->calls, ElementsAre("Refresh2"));
}

TEST_F(GameRecoveryTest, AGamePageThatCannotBeHadOffersItAgain) {
  const std::string failed = "http://s1.game.test/next?client=pc";
  EXPECT_TRUE(game->RaiseNavigateError(failed));
  game->RaiseNavigateComplete("about:blank");
  const std::string page = WrittenPage(*game);
  EXPECT_THAT(page, HasSubstr("游戏页面无法打开，请检查网络连接……"));
  EXPECT_THAT(page, HasSubstr("<a href=\"http://s1.game.test/next?client=pc\""));
  EXPECT_THAT(page, Not(HasSubstr("setTimeout")));
  game->calls.clear();
  Form2->RefreshGame();
  EXPECT_THAT(game->calls, ElementsAre("Navigate " + failed));
}

TEST_F(ClientTest, BeforeTheGameStartsTheGameWindowLeavesItsBlankPageAlone) {
  Start();
  game->calls.clear();
  game->RaiseProcessGone();
  EXPECT_FALSE(game->RaiseNavigateError("about:blank"));
  EXPECT_THAT(game->calls, IsEmpty());
  EXPECT_FALSE(Form2->Visible());
}

TEST_F(ClientTest, F5BeforeTheGamePageArrivedLoadsItAgainNotTheBlankPage) {
  Start();
  ASSERT_TRUE(login->RaiseBeforeNavigate(kGamePage));
  game->calls.clear();
  Form2->RefreshGame();
  EXPECT_THAT(game->calls, ElementsAre(std::string("Navigate ") + kGamePage));
  // A frame of the page arriving is not the page.
  game->RaiseNavigateComplete("http://s1.game.test/frame", /*topLevel=*/false);
  game->calls.clear();
  Form2->RefreshGame();
  EXPECT_THAT(game->calls, ElementsAre(std::string("Navigate ") + kGamePage));
  // The page arrives, redirected elsewhere: F5 reloads whatever the game shows.
  game->RaiseNavigateComplete("http://s1.game.test/lobby");
  game->calls.clear();
  Form2->RefreshGame();
  EXPECT_THAT(game->calls, ElementsAre("Refresh2"));
}

TEST_F(GameRecoveryTest, TheGamePageAsksItsOwnLeavePageQuestion) {
  EXPECT_FALSE(game->RaiseBeforeUnload());
}

TEST(LocalPageTest, TextsAndAddressesCannotLeaveTheirPlace) {
  const LocalPage page{"a'b\\c", "<b>", "http://x.test/?q='\"<>&\n\r\u2028\u2029", 5};
  EXPECT_EQ(LocalPageScript(page),
            "document.write('<body bgcolor=\"#0e0905\"><p align=\"center\" "
            "style=\"margin-top:30vh\"><font color=\"#cccccc\">a&#39;b\\\\c……</font></p><p "
            "align=\"center\"><a href=\"http://x.test/?q=&#39;&quot;&lt;&gt;&amp;\\x0a\\x0d\\u2028"
            "\\u2029\" style=\"color:#cccccc\">&lt;b&gt;</a></p></body>');"
            "setTimeout(function () { location.href = 'http://x.test/?q=\\'\"<>&\\x0a\\x0d\\u2028"
            "\\u2029'; }, 5000);");
}

}  // namespace
