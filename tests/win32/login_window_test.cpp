#include <algorithm>

#include "app/client.h"
#include "cache/clean_cache.h"
#include "game/game_form.h"
#include "login/enter_form.h"
#include "support/loopback_server.h"
#include "support/pump.h"
#include "support/win32_fixture.h"
#include "ui/win32/text.h"

namespace {

using win32_test::PumpUntil;
using win32_test::TextOf;
using win32_test::WindowOf;

// The three windows as start-up creates them, on the real controls; the operator's login host
// is a loopback server.
class LoginWindowTest : public win32_test::Win32Test {
 protected:
  void Start(std::int32_t channel) {
    build.channel = channel;
    build.operatorHosts[14] = server.Host();
    client.CreateWindows();
    Form1 = client.Form1;
    Form2 = client.Form2;
  }

  win32_test::LoopbackServer server;
  BuildSettings build;
  Client client{app, build};
  TForm1* Form1 = nullptr;
  TForm2* Form2 = nullptr;
};

TEST_F(LoginWindowTest, CreationLoadsTheChannelsLoginPageAndComposesTheTitle) {
  Start(14);
  EXPECT_EQ(Form1->Launch().ChannelTitle, "160RA网页游戏-VesharaWEB-");
  EXPECT_TRUE(PumpUntil([&] { return server.Served("/Vsa"); }, 20000));
  EXPECT_TRUE(IsWindowVisible(WindowOf(*Form1)));
  EXPECT_EQ(TextOf(WindowOf(*Form1)), L"VesharaWEB");
  EXPECT_FALSE(IsWindowVisible(WindowOf(Form1->Edit1)));
  EXPECT_FALSE(IsWindowVisible(WindowOf(Form1->Button1)));
  EXPECT_TRUE(toolkit.IsChild(Form1->Panel1.Handle(), Form1->WebBrowser1.Handle()));
  EXPECT_FALSE(Form1->Launch().HandedOver);
}

// A work area smaller than the screen for one test, as a taskbar at the top leaves it.
class TaskbarAtTheTop {
 public:
  TaskbarAtTheTop() {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &saved_, 0);
    RECT area{0, 40, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0);
  }
  ~TaskbarAtTheTop() { SystemParametersInfoW(SPI_SETWORKAREA, 0, &saved_, 0); }
  TaskbarAtTheTop(const TaskbarAtTheTop&) = delete;
  TaskbarAtTheTop& operator=(const TaskbarAtTheTop&) = delete;

 private:
  RECT saved_{};
};

// The test mode's address box and button, as the player uses them: the control raises
// BeforeNavigate2 for the typed game address, the login window refuses it and hands it over.
// The game window fills the work area, not a place centred on the screen.
TEST_F(LoginWindowTest, AGameAddressIsHandedOverToTheGameWindow) {
  TaskbarAtTheTop taskbar;
  Start(0);
  const std::string game = "/play?client=pc&windowsize=max";
  SetWindowTextW(WindowOf(Form1->Edit1), ui::win32::Widen(server.Url(game)).c_str());
  SendMessageW(WindowOf(Form1->Button1), BM_CLICK, 0, 0);

  // Wine's control raises the event once the navigation starts, after Navigate has returned.
  ASSERT_TRUE(PumpUntil([&] { return Form1->Launch().HandedOver; }, 10000));
  EXPECT_FALSE(IsWindowVisible(WindowOf(*Form1)));
  EXPECT_TRUE(IsWindowVisible(WindowOf(*Form2)));
  EXPECT_TRUE(Form2->GameStarted());
  EXPECT_TRUE(Form2->Maximized()) << "the whole address reached the game window";
  RECT workArea{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  ASSERT_EQ(workArea.top, 40);
  RECT placed{};
  GetWindowRect(WindowOf(*Form2), &placed);
  EXPECT_TRUE(EqualRect(&placed, &workArea))
      << placed.left << "," << placed.top << " " << placed.right << "," << placed.bottom;
  ASSERT_TRUE(PumpUntil([&] { return server.Served(game); }, 20000));
  // Only the game window's request: the login window's was cancelled.
  PumpUntil([&] { return server.Requests().size() > 1; }, 1000);
  EXPECT_EQ(server.Requests(), std::vector<std::string>{game});
}

// What decides a taskbar button: a visible top-level window that is not a tool window and is
// either unowned or asks for one (WS_EX_APPWINDOW).
BOOL CALLBACK AddIfOnTheTaskbar(HWND window, LPARAM found) {
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  const bool unowned = GetWindow(window, GW_OWNER) == nullptr;
  if (IsWindowVisible(window) && (exStyle & WS_EX_TOOLWINDOW) == 0 &&
      (unowned || (exStyle & WS_EX_APPWINDOW) != 0)) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

std::vector<HWND> TaskbarButtons() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), AddIfOnTheTaskbar, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The login window while shown, then the game window, has the one taskbar button: no hidden
// window stands in for either, and the game window asks for its own.
TEST_F(LoginWindowTest, EachShownWindowHasATaskbarButtonOfItsOwn) {
  Start(40);
  EXPECT_EQ(TaskbarButtons(), std::vector<HWND>{WindowOf(*Form1)});
  EXPECT_NE(GetWindowLongPtrW(WindowOf(*Form2), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  EXPECT_EQ(GetWindow(WindowOf(*Form2), GW_OWNER), nullptr);
  Form2->Show();
  Form1->Hide();
  EXPECT_EQ(TaskbarButtons(), std::vector<HWND>{WindowOf(*Form2)});
  Form2->Hide();
  EXPECT_EQ(TaskbarButtons(), std::vector<HWND>{});
}

// The shaped, frameless window answers the system's hit test itself, and is layered with its
// key colour.
TEST_F(LoginWindowTest, TheFramelessWindowAnswersTheHitTestAndIsKeyed) {
  Start(40);
  const HWND window = WindowOf(*Form1);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  EXPECT_EQ(bounds.left, 360);
  EXPECT_EQ(bounds.right - bounds.left, 1135);
  const struct {
    int x;
    int y;
    LRESULT hit;
  } cases[] = {{1494, 861, HTBOTTOMRIGHT},
               {1493, 500, HTRIGHT},
               {800, 860, HTBOTTOM},
               {800, 500, HTCAPTION},
               {360, 125, HTCAPTION}};
  for (const auto& c : cases) {
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit)
        << c.x << "," << c.y;
  }
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
  EXPECT_EQ(key, RGB(42, 102, 135));
  EXPECT_EQ(alpha, 255);
}

TEST_F(LoginWindowTest, AdapterAddressIsTwelveDigitsAndALineFeedOrNothing) {
  Start(40);
  const std::string mac = Form1->GetOneMac(0);
  if (!mac.empty()) {
    ASSERT_EQ(mac.size(), 13U);
    EXPECT_EQ(mac.back(), '\n');
    EXPECT_EQ(mac.find_first_not_of("0123456789ABCDEF"), 12U);
  }
  EXPECT_EQ(Form1->GetOneMac(254), "");
}

}  // namespace
