#include <string>
#include <vector>

#include "app/launch_state.h"
#include "cache/clean_cache.h"
#include "game/game_form.h"
#include "support/from_inside.h"
#include "support/pump.h"
#include "support/win32_fixture.h"

namespace {

using win32_test::WindowOf;

struct Hit {
  int dx;
  int dy;
  LRESULT code;
};

// The rows of a list box window.
std::vector<std::wstring> RowsOf(HWND list) {
  std::vector<std::wstring> rows;
  const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring row(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
    rows.push_back(row);
  }
  return rows;
}

// The game window and its cache cleaner as start-up creates them, on the real controls. A
// plain form stands for the login window as the main form: closing the cleaner must not end
// the application (and leave its quit message to the next test).
class GameWindowTest : public win32_test::Win32Test {
 protected:
  GameWindowTest() {
    app.CreateForm(mainForm);
    app.CreateForm(Form3);
    app.CreateForm(Form2);
    Form3->SetDialogFrame(*Form2);
  }

  // The system's hit test at points given from the window's top-left corner.
  void ExpectHits(std::initializer_list<Hit> hits) {
    const HWND window = WindowOf(*Form2);
    RECT frame{};
    GetWindowRect(window, &frame);
    for (const Hit& hit : hits) {
      const LPARAM at = MAKELPARAM(frame.left + hit.dx, frame.top + hit.dy);
      EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, at), hit.code)
          << hit.dx << "," << hit.dy << (Form2->Maximized() ? " filling" : " restored");
    }
  }

  ui::Form* mainForm = nullptr;
};

// Edges two pixels deep, the 30-pixel band as a caption only while restored; the rest is the
// client area that the default procedure answers.
TEST_F(GameWindowTest, TheBorderlessWindowAnswersTheHitTestByItsEdgesAndTopBand) {
  Form2->SetWindowMode(0);
  const int w = Form2->Width();
  const int h = Form2->Height();
  ASSERT_GT(w, 800);
  ExpectHits({{w - 1, h - 1, HTBOTTOMRIGHT},
              {0, h - 1, HTBOTTOMLEFT},
              {0, 0, HTTOPLEFT},
              {w - 1, 0, HTTOPRIGHT},
              {w - 2, h / 2, HTRIGHT},
              {w - 3, h / 2, HTCLIENT},
              {w / 2, h - 2, HTBOTTOM},
              {2, h / 2, HTLEFT},
              {3, h / 2, HTCLIENT},
              {100, 0, HTCAPTION},
              {100, 1, HTTOP},
              {100, 2, HTTOP},
              {3, 20, HTCAPTION},
              {100, 30, HTCAPTION},
              {100, 31, HTCLIENT}});

  Form2->SetWindowMode(1);
  ExpectHits({{100, 0, HTCLIENT},
              {100, 1, HTTOP},
              {100, 30, HTCLIENT},
              {Form2->Width() - 1, Form2->Height() - 1, HTBOTTOMRIGHT}});
}

// As the player uses it: beside the game window and modal to it, the browser cache swept once
// its box is ticked, closed by its close box.
TEST_F(GameWindowTest, TheCacheCleanerOpensModallyBesideTheWindowAndReportsWhatItCleaned) {
  Form2->SetWindowMode(0);
  Form2->Show();
  RECT game{};
  GetWindowRect(WindowOf(*Form2), &game);
  RECT placed{};
  bool gameEnabled = true;
  std::vector<std::wstring> rows;
  const win32_test::FromInside use([&] {
    const HWND dialog = WindowOf(*Form3);
    if (!IsWindowVisible(dialog)) return false;
    GetWindowRect(dialog, &placed);
    gameEnabled = IsWindowEnabled(WindowOf(*Form2)) != FALSE;
    SendMessageW(WindowOf(Form3->CheckBox1), BM_CLICK, 0, 0);
    SendMessageW(WindowOf(Form3->Button1), BM_CLICK, 0, 0);
    rows = RowsOf(WindowOf(Form3->ListBox1));
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    return true;
  });

  const win32_test::LoopDeadline deadline(10000);
  Form2->N3Click();
  ASSERT_FALSE(deadline.Expired());
  EXPECT_EQ(placed.left, game.right - 360);
  EXPECT_EQ(placed.top, game.top + 50);
  EXPECT_FALSE(gameEnabled);
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"浏览器缓存清理成功！", L"Flash缓存清理成功！"}));
  EXPECT_FALSE(IsWindowVisible(WindowOf(*Form3)));
  EXPECT_TRUE(IsWindowEnabled(WindowOf(*Form2)));
  EXPECT_EQ(GetActiveWindow(), WindowOf(*Form2));
}

// The keyboard as the player uses it: the cleaner opens on the Flash box, and Tab and Shift+Tab
// go from box to box right to left, on to the button and the list, and round the end.
TEST_F(GameWindowTest, TabAndShiftTabGoThroughTheCacheCleanerInItsTabOrder) {
  Form2->SetWindowMode(0);
  Form2->Show();
  const HWND flash = WindowOf(Form3->CheckBox2);
  const HWND browser = WindowOf(Form3->CheckBox1);
  const HWND button = WindowOf(Form3->Button1);
  const HWND list = WindowOf(Form3->ListBox1);
  const bool shifted[] = {false, false, false, false, true, true};
  std::vector<HWND> focused;
  std::size_t pressed = 0;
  // One key a step: the modal loop delivers it before the timer comes round again.
  const win32_test::FromInside press([&] {
    const HWND dialog = WindowOf(*Form3);
    if (!IsWindowVisible(dialog)) return false;
    focused.push_back(GetFocus());
    if (pressed == std::size(shifted)) {
      PostMessageW(dialog, WM_CLOSE, 0, 0);
      return true;
    }
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shifted[pressed++] ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    return false;
  });

  const win32_test::LoopDeadline deadline(10000);
  Form2->N3Click();
  ASSERT_FALSE(deadline.Expired());
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(focused, (std::vector<HWND>{flash, browser, button, list, flash, list, button}));
}

}  // namespace
