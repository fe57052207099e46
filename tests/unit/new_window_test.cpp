#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/client_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

browser::NewWindowRequest ByClick(const std::string& url) {
  return {.url = url, .userGesture = true, .firstOfGesture = true};
}

// Addresses a page may ask a new window for, and whether the player's browser gets them.
const struct {
  const char* url;
  bool opens;
} kAddresses[] = {
    {"http://pay.op14.test/recharge?user=player&amount=100", true},
    {"https://bbs.op14.test/", true},
    {"HTTPS://Service.op14.test/", true},
    {"https://支付.test/充值?名=值", true},
    {"file:///home/player/.bashrc", false},
    {"javascript:alert(1)", false},
    {"data:text/html,<h1>pay</h1>", false},
    {"about:blank", false},
    {"", false},
    {"vshr-launcher://start", false},
    {"ftp://files.op14.test/patch.bin", false},
    {"httpx://pay.op14.test/", false},
    {"http:pay.op14.test", false},
    {"http://", false},
    {"https:///etc/passwd", false},
    {"http://pay.op14.test/a b", false},
    {"http://pay.op14.test/\" --new-instance", false},
    {"http://pay.op14.test/\n", false},
};

// Each window's requests, each the first of a click: what the player's browser is given.
std::vector<std::string> OpenedFor(fake::FakeToolkit& toolkit, fake::FakeBrowser& browser) {
  toolkit.shell.webBrowserOpened.clear();
  for (const auto& address : kAddresses) browser.RaiseNewWindow(ByClick(address.url));
  toolkit.RunPosted();
  return toolkit.shell.webBrowserOpened;
}

// Both windows hand web addresses to the player's browser and keep their own page.
TEST_F(ClientTest, OnlyWebAddressesGoToTheWebBrowser) {
  Start();
  std::vector<std::string> webAddresses;
  for (const auto& address : kAddresses) {
    if (address.opens) webAddresses.emplace_back(address.url);
  }

  const auto loginCalls = login->calls;
  EXPECT_EQ(OpenedFor(toolkit, *login), webAddresses);
  EXPECT_EQ(login->calls, loginCalls);
  EXPECT_FALSE(Launch().HandedOver);

  ASSERT_TRUE(login->RaiseBeforeNavigate("http://s1.game.test/?client=pc"));
  const auto gameCalls = game->calls;
  EXPECT_EQ(OpenedFor(toolkit, *game), webAddresses);
  EXPECT_EQ(game->calls, gameCalls);
}

// Pop-ups no click or key asked for stay shut, and a click that asks for many windows opens one,
// from the message loop: never inside the engine's event.
TEST_F(ClientTest, OneNewWindowPerClickOrKey) {
  Start();
  const std::string url = "https://bbs.op14.test/";
  login->RaiseNewWindow({.url = url, .userGesture = false, .firstOfGesture = false});
  login->RaiseNewWindow({.url = url, .userGesture = false, .firstOfGesture = true});
  login->RaiseNewWindow(ByClick(url));
  login->RaiseNewWindow({.url = url, .userGesture = true, .firstOfGesture = false});
  EXPECT_THAT(toolkit.shell.webBrowserOpened, IsEmpty());
  toolkit.RunPosted();
  EXPECT_THAT(toolkit.shell.webBrowserOpened, ElementsAre(url));
}

// The player came to play: the game address hands over as the login page's own navigation
// would, and nothing goes to the web browser.
TEST_F(ClientTest, ANewWindowForTheGameAddressHandsOver) {
  Start();
  const std::string url = "http://s12.game.test/play?client=pc&windowsize=max";
  login->RaiseNewWindow(ByClick(url));
  EXPECT_TRUE(Launch().HandedOver);
  EXPECT_TRUE(Form2->Visible());
  EXPECT_FALSE(Form1->Visible());
  EXPECT_THAT(login->calls, ElementsAre("Navigate about:blank", "Navigate http://op14.test/Vsa",
                                        "Stop", "Navigate about:blank"));
  EXPECT_EQ(game->Navigations().back(), url);
  EXPECT_TRUE(Form2->Maximized());
  toolkit.RunPosted();
  EXPECT_THAT(toolkit.shell.webBrowserOpened, IsEmpty());
}

}  // namespace
