#include "app/launch_state.h"
#include "game/game_form.h"
#include "support/win32_fixture.h"

namespace {

using win32_test::WindowOf;

struct Hit {
  int dx;
  int dy;
  LRESULT code;
};

// The game window as start-up creates it, on the real controls.
class GameWindowTest : public win32_test::Win32Test {
 protected:
  GameWindowTest() { app.CreateForm(Form2); }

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

}  // namespace
