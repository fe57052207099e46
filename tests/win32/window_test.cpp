/*
 * Compares what the portable form and controls report with what Windows says about the real
 * windows behind them. Each test builds controls on the fixture's application, changes them from
 * one side, through a setter or a direct Win32 call, and reads the result from the other.
 * Geometry, parenting, text, clicks and painting are covered, with form bounds meaning the client
 * area in screen coordinates.
 */
#include "support/win32_fixture.h"
#include "ui/form.h"
#include "ui/graphic_control.h"

namespace {

using win32_test::TextOf;
using win32_test::WindowOf;

class WindowTest : public win32_test::Win32Test {};

// Gives a window's outer rectangle in the parent's client coordinates. A RECT has the layout of
// two POINTs, so both corners are mapped in one call.
RECT RectIn(HWND window, HWND parent) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The colour a window's background erase leaves behind.
COLORREF ErasedColour(HWND window) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // A new memory DC holds a single monochrome pixel, so a colour bitmap must be selected before
  // the erase can leave a readable colour.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  const COLORREF colour = GetPixel(dc, 4, 4);
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return colour;
}

TEST_F(WindowTest, AFormsBoundsAreItsClientAreaOnTheScreen) {
  ui::Form form(app);
  form.SetBounds(100, 120, 640, 480);
  RECT client;
  GetClientRect(WindowOf(form), &client);
  POINT origin{0, 0};
  ClientToScreen(WindowOf(form), &origin);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  EXPECT_EQ(origin.x, 100);
  EXPECT_EQ(origin.y, 120);
  RECT frame;
  GetWindowRect(WindowOf(form), &frame);
  EXPECT_LT(frame.top, 120) << "the caption lies above the client area";
  EXPECT_EQ(form.BoundsRect(), (ui::Rect{100, 120, 640, 480}));
}

TEST_F(WindowTest, ASizeOrPlaceGivenFromOutsideReachesTheForm) {
  ui::Form form(app);
  ui::Panel panel(form);
  panel.SetAlign(ui::Align::Client);
  int resizes = 0;
  form.OnResize = [&] { ++resizes; };
  form.SetBounds(50, 60, 400, 300);
  // SetBounds may already have raised OnResize; only changes made from outside are to be counted.
  resizes = 0;

  RECT frame;
  GetWindowRect(WindowOf(form), &frame);
  // The frame keeps its thickness, so adding 100 and 50 to the window takes the client area from
  // 400x300 to 500x350.
  SetWindowPos(WindowOf(form), nullptr, 0, 0, frame.right - frame.left + 100,
               frame.bottom - frame.top + 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(form.BoundsRect(), (ui::Rect{50, 60, 500, 350}));
  EXPECT_EQ(resizes, 1);
  RECT panelArea;
  GetClientRect(WindowOf(panel), &panelArea);
  EXPECT_EQ(panelArea.right, 500);
  EXPECT_EQ(panelArea.bottom, 350);

  // Moving the frame by (10, 20) moves the client origin from (50, 60) to (60, 80). The size is
  // untouched, so the resize count must stay at 1.
  SetWindowPos(WindowOf(form), nullptr, frame.left + 10, frame.top + 20, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(form.BoundsRect(), (ui::Rect{60, 80, 500, 350}));
  EXPECT_EQ(resizes, 1);
}

TEST_F(WindowTest, TheMinimumSizeHoldsForTheClientArea) {
  ui::Form form(app);
  form.SetBounds(0, 0, 900, 700);
  form.SetMinimumSize(800, 600);
  // The 200x100 asked for is an outer size below the minimum. The client area must still come out
  // at 800x600, with the frame added around it.
  SetWindowPos(WindowOf(form), nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
  RECT client;
  GetClientRect(WindowOf(form), &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  EXPECT_EQ(form.Width(), 800);
}

TEST_F(WindowTest, ControlsSitInTheirPanelWhichClipsThem) {
  ui::Form form(app);
  form.SetBounds(0, 0, 400, 300);
  ui::Panel panel(form);
  panel.SetBounds(20, 30, 200, 100);
  ui::Edit edit(panel);
  edit.SetBounds(-5, 10, 80, 13);
  EXPECT_EQ(GetParent(WindowOf(edit)), WindowOf(panel));
  // A negative position is kept rather than moved to the panel's edge: 80 wide from -5, the edit
  // ends at 75.
  const RECT placed = RectIn(WindowOf(edit), WindowOf(panel));
  EXPECT_EQ(placed.left, -5);
  EXPECT_EQ(placed.top, 10);
  EXPECT_EQ(placed.right, 75);
  // This style keeps the panel's own painting from covering its child windows.
  EXPECT_NE(GetWindowLongPtrW(WindowOf(panel), GWL_STYLE) & WS_CLIPCHILDREN, 0);
  edit.Hide();
  EXPECT_FALSE(IsWindowVisible(WindowOf(edit)));
}

TEST_F(WindowTest, TextsStayUnicodeAtTheWindows) {
  ui::Form form(app);
  ui::Edit edit(form);
  form.SetCaption("清理缓存");
  EXPECT_EQ(TextOf(WindowOf(form)), L"清理缓存");
  EXPECT_EQ(form.Caption(), "清理缓存");
  // What the player types arrives as UTF-8.
  SetWindowTextW(WindowOf(edit), L"http://例子.test/?名=值");
  EXPECT_EQ(edit.Text(), "http://例子.test/?名=值");
}

TEST_F(WindowTest, AButtonReportsEachClick) {
  ui::Form form(app);
  form.SetBounds(0, 0, 300, 200);
  form.Show();
  ui::Button button(form);
  button.SetBounds(10, 10, 93, 25);
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  SendMessageW(WindowOf(button), BM_CLICK, 0, 0);
  SendMessageW(WindowOf(button), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(WindowTest, PanelsAndFormsPaintTheirColour) {
  ui::Form form(app);
  form.SetBounds(0, 0, 100, 100);
  ui::Panel panel(form);
  panel.SetBounds(0, 0, 50, 50);
  form.SetColor(ui::Color::FromTColor(8873514));
  panel.SetColor({0x10, 0x80, 0xF0});
  // The number must come back unchanged, which holds as long as both colour types order their
  // bytes alike.
  EXPECT_EQ(ErasedColour(WindowOf(form)), COLORREF{8873514});
  EXPECT_EQ(ErasedColour(WindowOf(panel)), RGB(0x10, 0x80, 0xF0));
}

// A label draws only its text, in its own colour, on what its parent painted under it.
TEST_F(WindowTest, ALabelPaintsItsTextOnItsParentsSurface) {
  ui::Form form(app);
  form.SetBounds(200, 200, 120, 40);
  form.SetBorderless(true);
  form.SetColor({10, 20, 30});
  ui::Label label(form);
  label.SetBounds(2, 2, 110, 30);
  label.SetFont({"Tahoma", 24}, {255, 255, 225});
  label.SetCaption("█████");
  form.Show();
  const HWND window = WindowOf(form);
  // Paints at once; otherwise the pixels would be read before the pending paint message is
  // handled.
  UpdateWindow(window);
  HDC dc = GetDC(window);
  int text = 0;
  int background = 0;
  // One row through the block characters is enough. Columns 0 and 1 lie left of the label and show
  // the form's colour. Just exact matches count, so smoothed edge pixels fall into neither sum.
  for (int x = 0; x < 120; ++x) {
    const COLORREF colour = GetPixel(dc, x, 14);
    text += colour == RGB(255, 255, 225);
    background += colour == RGB(10, 20, 30);
  }
  ReleaseDC(window, dc);
  EXPECT_GT(text, 10);
  EXPECT_GT(background, 0);
}

}  // namespace
