#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/client_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

browser::NewWindowRequest ByClick(const std::string& url) {
  return {.url = url, .userGesture = true, .firstOfGesture = true};
}

struct AddressCase {
  const char* url;
  bool opens;
};

class NewWindowAddressTest : public ClientTest,
                             public ::testing::WithParamInterface<AddressCase> {};

// Both windows hand web addresses to the player's browser and keep their own page.
TEST_P(NewWindowAddressTest, OnlyWebAddressesGoToTheWebBrowser) {
  Start();
  const std::string url = GetParam().url;
  const std::vector<std::string> expected =
      GetParam().opens ? std::vector<std::string>{url} : std::vector<std::string>{};

  const auto loginCalls = login->calls;
  login->RaiseNewWindow(ByClick(url));
  EXPECT_EQ(toolkit.shell.webBrowserOpened, expected);
  EXPECT_EQ(login->calls, loginCalls);
  EXPECT_FALSE(Launch().HandedOver);

  toolkit.shell.webBrowserOpened.clear();
  ASSERT_TRUE(login->RaiseBeforeNavigate("http://s1.game.test/?client=pc"));
  const auto gameCalls = game->calls;
  game->RaiseNewWindow(ByClick(url));
  EXPECT_EQ(toolkit.shell.webBrowserOpened, expected);
  EXPECT_EQ(game->calls, gameCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, NewWindowAddressTest,
    ::testing::Values(AddressCase{"http://pay.op14.test/recharge?user=player&amount=100", true},
                      AddressCase{"https://bbs.op14.test/", true},
                      AddressCase{"HTTPS://Service.op14.test/", true},
                      AddressCase{"https://支付.test/充值?名=值", true},
                      AddressCase{"file:///home/player/.bashrc", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"data:text/html,<h1>pay</h1>", false},
                      AddressCase{"about:blank", false}, AddressCase{"", false},
                      AddressCase{"vshr-launcher://start", false},
                      AddressCase{"ftp://files.op14.test/patch.bin", false},
                      AddressCase{"httpx://pay.op14.test/", false},
                      AddressCase{"http:pay.op14.test", false}, AddressCase{"http://", false},
                      AddressCase{"https:///etc/passwd", false},
                      AddressCase{"http://pay.op14.test/a b", false},
                      AddressCase{"http://pay.op14.test/\" --new-instance", false},
                      AddressCase{"http://pay.op14.test/\n", false}));

// Pop-ups no click or key asked for stay shut, and a click that asks for many windows opens one.
TEST_F(ClientTest, OneNewWindowPerClickOrKey) {
  Start();
  const std::string url = "https://bbs.op14.test/";
  login->RaiseNewWindow({.url = url, .userGesture = false, .firstOfGesture = false});
  login->RaiseNewWindow({.url = url, .userGesture = false, .firstOfGesture = true});
  login->RaiseNewWindow(ByClick(url));
  login->RaiseNewWindow({.url = url, .userGesture = true, .firstOfGesture = false});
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
  EXPECT_THAT(toolkit.shell.webBrowserOpened, IsEmpty());
}

}  // namespace
