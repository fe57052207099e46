#include <shobjidl.h>

#include <string>
#include <vector>

#include "app/client.h"
#include "cache/clean_cache.h"
#include "game/game_form.h"
#include "login/enter_form.h"
#include "support/fake_connection_point.h"
#include "support/fake_document.h"
#include "support/pump.h"
#include "support/win32_fixture.h"

namespace {

using ui::win32::ComPtr;
using win32_test::FakeConnectionPoint;
using win32_test::FakeDispatch;
using win32_test::FakeDocument;
using win32_test::FakeElement;
using win32_test::FakeStyle;
using win32_test::FakeWindow;

// What a loaded page offers: the control's automation object leads to the document (also by
// name), which has a body and a root element, each with a style, and a window.
struct FakePage {
  FakePage(const std::wstring& compatMode, const std::wstring& title) {
    control->SetObject("Document", document.Get());
    document->SetText("compatMode", compatMode);
    document->SetText("title", title);
    document->SetObject("body", body.Get());
    document->SetObject("documentElement", root.Get());
    document->SetObject("parentWindow", window.Get());
    body->SetObject("style", bodyStyle.Get());
    root->SetObject("style", rootStyle.Get());
    for (FakeStyle* style : {bodyStyle.Get(), rootStyle.Get()}) {
      for (const char* property : {"overflow", "border", "borderWidth"}) {
        style->SetText(property, L"");
      }
    }
  }

  // What the page still holds of itself aside, nothing may keep any of its objects.
  void ExpectReleased() {
    EXPECT_EQ(document->ExtraReferences(), 1U) << "the control's";
    EXPECT_EQ(body->ExtraReferences(), 1U) << "the document's";
    EXPECT_EQ(root->ExtraReferences(), 1U) << "the document's";
    EXPECT_EQ(window->ExtraReferences(), 1U) << "the document's";
    EXPECT_EQ(bodyStyle->ExtraReferences(), 1U) << "the body's";
    EXPECT_EQ(rootStyle->ExtraReferences(), 1U) << "the root's";
  }

  ComPtr<FakeDispatch> control = FakeDispatch::Create();
  ComPtr<FakeDocument> document{new FakeDocument};
  ComPtr<FakeElement> body{new FakeElement};
  ComPtr<FakeElement> root{new FakeElement};
  ComPtr<FakeWindow> window{new FakeWindow};
  ComPtr<FakeStyle> bodyStyle{new FakeStyle};
  ComPtr<FakeStyle> rootStyle{new FakeStyle};
};

// One window's browser control: the real one, but for its event connection, which the test
// drives, and its page, which the test gives.
struct StandIn {
  ComPtr<FakeConnectionPoint> events{new FakeConnectionPoint};
  FakePage* page = nullptr;
};

class StandInAccess : public ui::win32::ControlAccess {
 public:
  explicit StandInAccess(StandIn& standIn) : standIn_(standIn) {}
  ComPtr<IConnectionPoint> EventsPoint(IOleObject& /*control*/) override {
    return ComPtr<IConnectionPoint>::Share(standIn_.events.Get());
  }
  ComPtr<IDispatch> Document(IWebBrowser2& /*browser*/) override {
    if (standIn_.page == nullptr) return {};
    return ComPtr<IDispatch>::Share(standIn_.page->document.Get());
  }
  ComPtr<IDispatch> Automation(IWebBrowser2& /*browser*/) override {
    if (standIn_.page == nullptr) return {};
    return ComPtr<IDispatch>::Share(standIn_.page->control.Get());
  }

 private:
  StandIn& standIn_;
};

// The three windows as start-up creates them; the login window's control first, the game
// window's second.
class PageTest : public win32_test::Win32Test {
 protected:
  PageTest() {
    toolkit.controlAccess = [this] {
      return std::make_unique<StandInAccess>(created_++ == 0 ? login : game);
    };
    build.channel = 40;  // no login page, no shortcuts
    client.CreateWindows();
    Form1 = client.Form1;
    Form2 = client.Form2;
  }

  // The document-complete steps read Busy from the real control: done with about:blank.
  static void WaitUntilIdle(browser::WebBrowser& browser) {
    EXPECT_TRUE(win32_test::PumpUntil([&] { return !browser.Busy(); }, 10000));
  }

  // Runs the message loop until what was posted before has run.
  void RunPosted() {
    bool done = false;
    toolkit.Post([&] { done = true; });
    EXPECT_TRUE(win32_test::PumpUntil([&] { return done; }, 10000));
  }

  BuildSettings build;
  StandIn login;
  StandIn game;
  Client client{app, build};
  TForm1* Form1 = nullptr;
  TForm2* Form2 = nullptr;

 private:
  int created_ = 0;
};

const std::string kLoading =
    "JavaScript: document.write('<p align=\"center\"><font color=\"#cccccc\">loading……</font>"
    "</p>')";
const std::string kBackground = "JavaScript: document.body.style.backgroundColor='#0e0905';";

// The first blank page gets the loading line, the dark background and no scroll bars, once;
// every completed page gets the dark background and the control its place.
TEST_F(PageTest, TheLoginWindowWritesTheLoadingLineOnceAndDarkensEveryPage) {
  ASSERT_TRUE(login.events->Connected());
  FakePage page(L"BackCompat", L"");
  login.page = &page;
  login.events->NavigateComplete2(page.control.Get(), L"about:blank");
  EXPECT_FALSE(Form1->Launch().FirstBlankLoad);
  login.events->NavigateComplete2(page.control.Get(), L"about:blank");
  EXPECT_EQ(
      page.window->Scripts(),
      (std::vector<std::string>{kLoading, kBackground, "JavaScript: document.body.scroll='no';"}));

  WaitUntilIdle(Form1->WebBrowser1);
  Form1->WebBrowser1.SetLeft(0);
  login.events->DocumentComplete(page.control.Get(), L"http://login.test/Vsa");
  EXPECT_EQ(page.window->Scripts().size(), 4U);
  EXPECT_EQ(page.window->Scripts().back(), kBackground);
  EXPECT_EQ(Form1->WebBrowser1.Left(), -3);
  page.ExpectReleased();
}

// Each completed document of the started game, on the same window: the browser shown, scroll
// bars and border gone, and the title label set.
TEST_F(PageTest, TheGameWindowAdjustsEveryCompletedDocumentAndNamesIt) {
  ASSERT_TRUE(game.events->Connected());
  const std::string title = "160RA网页游戏-VesharaWEB-";
  Form2->Show();
  Form2->StartGame(14, title, "about:blank");
  WaitUntilIdle(Form2->WebBrowser1);

  const struct {
    const char* what;
    std::wstring compatMode;
    std::wstring title;
    std::wstring url;
    std::vector<std::string> body;
    std::vector<std::string> root;
    std::string label;
  } cases[] = {
      {"quirks page without a title, a server's address",
       L"BackCompat",
       L"",
       L"http://s12.game.test/index.html",
       {"overflow=hidden", "border=none", "borderWidth="},
       {},
       "160RA网页游戏-VesharaWEB-12服"},
      {"standards page in other letter case, with a title",
       L"css1compat",
       L"游戏大厅",
       L"http://s7.game.test/",
       {"border=none", "borderWidth="},
       {"overflow=hidden"},
       "游戏大厅"},
      {"no title and no server in the address: the label stays",
       L"CSS1Compat",
       L"",
       L"https://game.test/",
       {"border=none", "borderWidth="},
       {"overflow=hidden"},
       "游戏大厅"},
  };
  for (const auto& c : cases) {
    FakePage page(c.compatMode, c.title);
    game.page = &page;
    game.events->DocumentComplete(page.control.Get(), c.url);
    EXPECT_TRUE(IsWindowVisible(reinterpret_cast<HWND>(Form2->WebBrowser1.Handle()))) << c.what;
    EXPECT_EQ(page.bodyStyle->Writes(), c.body) << c.what;
    EXPECT_EQ(page.rootStyle->Writes(), c.root) << c.what;
    EXPECT_EQ(Form2->Label1.Caption(), c.label) << c.what;
    EXPECT_TRUE(page.window->Scripts().empty()) << c.what;
    page.ExpectReleased();
  }
  game.page = nullptr;
}

// The control never opens a window of its own: only the first window of a click, for a web
// address, reaches the player's browser, once, after the event has returned; the game address
// hands over instead.
TEST_F(PageTest, NewWindowsAreRefusedAndOnlyAClicksFirstGoesToTheBrowser) {
  ASSERT_TRUE(login.events->Connected());
  const struct {
    DWORD flags;
    std::wstring url;
    std::vector<std::string> opened;
  } cases[] = {
      {NWMF_USERINITED | NWMF_FIRST,
       L"https://pay.login.test/充值",
       {"https://pay.login.test/充值"}},
      {NWMF_USERINITED, L"https://pay.login.test/again", {}},
      {NWMF_FIRST, L"https://ads.login.test/", {}},
      {NWMF_USERINITED | NWMF_FIRST, L"file:///C:/windows/win.ini", {}},
  };
  for (const auto& c : cases) {
    toolkit.shell.webBrowserOpened.clear();
    EXPECT_EQ(login.events->NewWindow3(c.flags, c.url), VARIANT_TRUE);
    EXPECT_EQ(toolkit.shell.webBrowserOpened, std::vector<std::string>{}) << "inside the event";
    RunPosted();
    EXPECT_EQ(toolkit.shell.webBrowserOpened, c.opened);
  }
  EXPECT_FALSE(Form1->Launch().HandedOver);

  toolkit.shell.webBrowserOpened.clear();
  EXPECT_EQ(login.events->NewWindow3(NWMF_USERINITED | NWMF_FIRST,
                                     L"http://s12.game.test/play?client=pc"),
            VARIANT_TRUE);
  EXPECT_TRUE(Form1->Launch().HandedOver);
  EXPECT_TRUE(Form2->GameStarted());
  RunPosted();
  EXPECT_EQ(toolkit.shell.webBrowserOpened, std::vector<std::string>{});
}

}  // namespace
