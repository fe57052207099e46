#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cache/clean_cache.h"
#include "game/game_form.h"
#include "support/from_inside.h"
#include "support/pump.h"
#include "support/win32_fixture.h"
#include "ui/win32/message_loop.h"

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
    app.CreateForm(Form2, *Form3);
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
  TForm3* Form3 = nullptr;
  TForm2* Form2 = nullptr;
};

// Edges two pixels deep, the 30-pixel band as a caption only while restored; the rest is the
// client area that the default procedure answers.
TEST_F(GameWindowTest, TheBorderlessWindowAnswersTheHitTestByItsEdgesAndTopBand) {
  Form2->SetWindowMode(WindowMode::Restore);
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

  Form2->SetWindowMode(WindowMode::FillWorkArea);
  ExpectHits({{100, 0, HTCLIENT},
              {100, 1, HTTOP},
              {100, 30, HTCLIENT},
              {Form2->Width() - 1, Form2->Height() - 1, HTBOTTOMRIGHT}});
}

// A callback of the system's: stdcall on 32-bit Windows, which no lambda converts to.
BOOL CALLBACK AddChild(HWND child, LPARAM list) {
  RECT placed{};
  GetWindowRect(child, &placed);
  reinterpret_cast<std::vector<std::pair<HWND, RECT>>*>(list)->emplace_back(child, placed);
  return TRUE;
}

// The window's controls, its own and the browser's, each with its place on the screen.
std::vector<std::pair<HWND, RECT>> ChildrenOf(HWND window) {
  std::vector<std::pair<HWND, RECT>> children;
  EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

HCURSOR ShownCursor() {
  CURSORINFO shown{sizeof shown};
  GetCursorInfo(&shown);
  return shown.hCursor;
}

// The system's cursor over an edge; none elsewhere.
HCURSOR SizingCursorOf(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return LoadCursorW(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM:
      return LoadCursorW(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return LoadCursorW(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return LoadCursorW(nullptr, IDC_SIZENESW);
    default:
      return nullptr;
  }
}

// The edges lie above the title bar, the button panel, the browser's panel and the browser:
// each control there answers HTTRANSPARENT, so the system reaches the window, which answers
// the edge. Inside the edges every control answers as it always did.
TEST_F(GameWindowTest, ControlsOnTheEdgesLetThePointerThroughToTheWindow) {
  Form2->SetWindowMode(WindowMode::Restore);
  Form2->Show();
  Form2->WebBrowser1.Show();  // as the first document shows it
  const HWND window = WindowOf(*Form2);
  RECT frame{};
  GetWindowRect(window, &frame);
  const int w = Form2->Width();
  const int h = Form2->Height();
  const auto children = ChildrenOf(window);
  const auto browser = WindowOf(Form2->WebBrowser1);
  ASSERT_TRUE(std::any_of(children.begin(), children.end(),
                          [&](const auto& child) { return child.first == browser; }));

  // Each point, and what the window answers there.
  const Hit points[] = {{w - 1, h / 2, HTRIGHT},  {w / 2, h - 1, HTBOTTOM},
                        {1, h / 2, HTLEFT},       {w / 2, 1, HTTOP},
                        {1, 1, HTTOPLEFT},        {w - 1, 1, HTTOPRIGHT},
                        {1, h - 1, HTBOTTOMLEFT}, {w - 1, h - 1, HTBOTTOMRIGHT},
                        {w - 2, 15, HTRIGHT},     {w - 3, h / 2, HTCLIENT},
                        {w / 2, h / 2, HTCLIENT}, {3, h - 3, HTCLIENT},
                        {100, 15, HTCAPTION},     {w / 2, 0, HTCAPTION},
                        {w - 3, 15, HTCAPTION}};
  for (const Hit& hit : points) {
    const POINT at{frame.left + hit.dx, frame.top + hit.dy};
    const LPARAM lParam = MAKELPARAM(at.x, at.y);
    const bool edge = hit.code >= HTLEFT && hit.code <= HTBOTTOMRIGHT;
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, lParam), hit.code) << hit.dx << "," << hit.dy;
    int covering = 0;
    for (const auto& [child, placed] : children) {
      if (!PtInRect(&placed, at) || !IsWindowVisible(child)) continue;
      ++covering;
      EXPECT_EQ(SendMessageW(child, WM_NCHITTEST, 0, lParam), edge ? HTTRANSPARENT : HTCLIENT)
          << ClassOf(child) << " at " << hit.dx << "," << hit.dy;
    }
    EXPECT_GT(covering, 0) << hit.dx << "," << hit.dy;
    // What the system finds under the pointer there, and the cursor it shows.
    const HWND found = WindowFromPoint(at);
    EXPECT_EQ(found == window, edge) << ClassOf(found) << " at " << hit.dx << "," << hit.dy;
    SetCursorPos(at.x, at.y);
    const HCURSOR expected = SizingCursorOf(hit.code);
    EXPECT_TRUE(win32_test::PumpUntil([&] { return (ShownCursor() == expected) == edge; }, 2000))
        << "cursor at " << hit.dx << "," << hit.dy;
  }
}

// A hand on the system's pointer, on a thread of its own while this one runs the window's
// messages (and the system's sizing loop): presses the left button at from, moves by (dx, dy)
// in steps and releases.
void DragWhilePumping(POINT from, int dx, int dy) {
  std::atomic<bool> done = false;
  std::thread hand([&] {
    const auto button = [](DWORD flag) {
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = flag;
      SendInput(1, &input, sizeof input);
      Sleep(100);
    };
    SetCursorPos(from.x, from.y);
    Sleep(100);
    button(MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= 4; ++step) {
      SetCursorPos(from.x + dx * step / 4, from.y + dy * step / 4);
      Sleep(50);
    }
    button(MOUSEEVENTF_LEFTUP);
    done = true;
  });
  win32_test::PumpUntil([&] { return done.load(); }, 20000);
  hand.join();
}

// The system sizes the window by an edge over the browser and by a corner over the title bar.
TEST_F(GameWindowTest, DraggingAnEdgeOverTheControlsSizesTheWindow) {
  Form2->SetWindowMode(WindowMode::Restore);
  Form2->Show();
  Form2->WebBrowser1.Show();
  const HWND window = WindowOf(*Form2);
  RECT start{};
  GetWindowRect(window, &start);
  // One after the other: each window rectangle follows from the ones before.
  const struct {
    POINT from;
    int dx;
    int dy;
    RECT sized;
  } drags[] = {{{start.right - 1, (start.top + start.bottom) / 2},
                40,
                0,
                {start.left, start.top, start.right + 40, start.bottom}},
               {{start.left + 1, start.top + 1},
                -40,
                -30,
                {start.left - 40, start.top - 30, start.right + 40, start.bottom}}};
  for (const auto& drag : drags) {
    DragWhilePumping(drag.from, drag.dx, drag.dy);
    RECT after{};
    EXPECT_TRUE(win32_test::PumpUntil(
        [&] { return GetWindowRect(window, &after) && EqualRect(&after, &drag.sized); }, 5000))
        << "from " << drag.from.x << "," << drag.from.y << ": " << after.left << "," << after.top
        << " " << after.right << "," << after.bottom;
  }
}

// As the player uses it: beside the game window and modal to it, the browser cache swept once
// its box is ticked, closed by its close box.
// A window inside the control standing in for the page's: it counts the keys it is given and
// asks the dialog manager for every key, or for none.
struct PageKeys {
  bool wantsAllKeys = false;
  int downs = 0;
  int chars = 0;
};

LRESULT CALLBACK CountKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* keys = reinterpret_cast<PageKeys*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (keys != nullptr && message == WM_GETDLGCODE) return keys->wantsAllKeys ? DLGC_WANTALLKEYS : 0;
  if (keys != nullptr && message == WM_KEYDOWN) ++keys->downs;
  if (keys != nullptr && message == WM_CHAR) ++keys->chars;
  return DefWindowProcW(window, message, wParam, lParam);
}

// The filter reports Enter and Escape not handled so that they go on to the page even where the
// dialog manager would make them its OK and Cancel; the page has each once all the same.
TEST_F(GameWindowTest, EnterAndEscapeReachThePageOnce) {
  WNDCLASSW page{};
  page.lpfnWndProc = CountKeys;
  page.hInstance = GetModuleHandleW(nullptr);
  page.lpszClassName = L"VesharaWEB.TestPage";
  RegisterClassW(&page);
  Form2->Show();
  app.OnMessage = [this](ui::Message& msg, bool& handled) { Form2->AEMessage(msg, handled); };
  for (const bool wantsAllKeys : {true, false}) {
    for (const WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
      PageKeys keys{.wantsAllKeys = wantsAllKeys};
      const HWND window =
          CreateWindowExW(0, page.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                          WindowOf(Form2->WebBrowser1), nullptr, page.hInstance, nullptr);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&keys));
      SetFocus(window);
      const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
      PostMessageW(window, WM_KEYDOWN, key, static_cast<LPARAM>(scanCode << 16 | 1));
      MSG msg{};
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        ui::win32::DeliverNextMessage(app, msg);
      }
      EXPECT_EQ(keys.downs, 1) << key << (wantsAllKeys ? " asked for" : " not asked for");
      EXPECT_EQ(keys.chars, 1) << key << (wantsAllKeys ? " asked for" : " not asked for");
      DestroyWindow(window);
    }
  }
}

// The title bar's forced repaint paints what lies inside it at once: Panel4, with the icon,
// the title strip and the title text it paints, and the buttons' Panel3.
TEST_F(GameWindowTest, TheTitleBarsForcedRepaintPaintsThePanelsInsideIt) {
  int insidePaints = 0;
  Form2->Panel4.OnPainted = [&] { ++insidePaints; };
  Form2->Panel3.OnPainted = [&] { ++insidePaints; };
  Form2->Show();
  // As painted already: nothing is left to paint.
  RedrawWindow(WindowOf(*Form2), nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  Form2->Panel1WndProc(ui::kWmPaint);
  EXPECT_EQ(insidePaints, 2);
}

TEST_F(GameWindowTest, TheCacheCleanerOpensModallyBesideTheWindowAndReportsWhatItCleaned) {
  Form2->SetWindowMode(WindowMode::Restore);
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
  Form2->SetWindowMode(WindowMode::Restore);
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
