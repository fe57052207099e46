/*
 * Tests the parts of the interface that have no window of their own, along with the form features
 * and canvas they rely on. Mouse messages are sent straight to a panel's window and followed to
 * the peer's events or to the graphic control under the pointer. Borderless and colour-keyed forms
 * are checked through their window styles and hit tests. Painting is checked by reading pixels
 * back, either from a memory surface handed to DcCanvas or from a form that has been made to
 * paint.
 */
#include <windowsx.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/pump.h"
#include "support/win32_fixture.h"
#include "ui/form.h"
#include "ui/graphic_control.h"
#include "ui/win32/dc_canvas.h"

namespace {

using win32_test::WindowOf;

class WindowlessTest : public win32_test::Win32Test {};

// Packs client or screen coordinates as mouse messages carry them, 16 bits each. A negative value
// survives as its low word: -5 becomes 0xFFFB.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// Records what reaches a windowless control, in its own coordinates.
class RecordingGraphic : public ui::GraphicControl {
 public:
  using GraphicControl::GraphicControl;
  std::vector<std::string> lines;

 protected:
  void MouseDown(ui::MouseButton /*button*/, int x, int y) override {
    lines.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseUp(ui::MouseButton /*button*/, int x, int y) override {
    lines.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  }
};

// A panel's peer reporting to a recorder instead of a portable control.
class PointerRecorder final : public ui::PeerEvents {
 public:
  std::vector<ui::MouseEvent> events;
  void PeerMouse(const ui::MouseEvent& event) override { events.push_back(event); }
};

TEST_F(WindowlessTest, APanelReportsEachPointerMessageInClientCoordinates) {
  using Kind = ui::MouseEvent::Kind;
  using ui::MouseButton;
  ui::Form form(app);
  form.SetBounds(100, 100, 100, 100);
  form.Show();
  PointerRecorder recorder;
  // Created directly from the toolkit, with no ui::Panel in between, so the events are seen just
  // as the peer reports them. The recorder is declared first and so outlives the peer that refers
  // to it.
  auto panel = toolkit.CreateWidget(ui::WidgetKind::Panel, form.Peer(), recorder);
  const auto window = reinterpret_cast<HWND>(panel->Handle());
  panel->SetBounds({0, 0, 100, 100});
  panel->SetVisible(true);
  // Without this class style Windows delivers the second press of a double click as another plain
  // button-down.
  EXPECT_NE(GetClassLongPtrW(window, GCL_STYLE) & CS_DBLCLKS, 0u) << "double clicks arrive";

  struct Case {
    UINT message;
    WPARAM keys;
    // The two trailing flags are shift and control, derived from the key bits in wParam; cases
    // that leave them out expect the defaults.
    ui::MouseEvent expected;
  };
  const Case cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, {Kind::Down, MouseButton::Left, 3, 4}},
      {WM_LBUTTONUP, MK_SHIFT, {Kind::Up, MouseButton::Left, 3, 4, true, false}},
      {WM_LBUTTONDBLCLK, MK_CONTROL, {Kind::DoubleClick, MouseButton::Left, 3, 4, false, true}},
      {WM_RBUTTONDOWN, 0, {Kind::Down, MouseButton::Right, 3, 4}},
      {WM_RBUTTONUP, 0, {Kind::Up, MouseButton::Right, 3, 4}},
      {WM_RBUTTONDBLCLK, 0, {Kind::DoubleClick, MouseButton::Right, 3, 4}},
      {WM_MBUTTONDOWN, 0, {Kind::Down, MouseButton::Middle, 3, 4}},
      {WM_MBUTTONUP, 0, {Kind::Up, MouseButton::Middle, 3, 4}},
      {WM_MBUTTONDBLCLK, 0, {Kind::DoubleClick, MouseButton::Middle, 3, 4}},
  };
  for (const Case& c : cases) {
    recorder.events.clear();
    SendMessageW(window, c.message, c.keys, At(3, 4));
    ASSERT_EQ(recorder.events.size(), 1u) << c.message;
    const ui::MouseEvent& got = recorder.events[0];
    EXPECT_EQ(got.kind, c.expected.kind) << c.message;
    EXPECT_EQ(got.button, c.expected.button) << c.message;
    EXPECT_EQ(got.x, 3) << c.message;
    EXPECT_EQ(got.y, 4) << c.message;
    EXPECT_EQ(got.shift, c.expected.shift) << c.message;
    EXPECT_EQ(got.control, c.expected.control) << c.message;
  }

  // Signed: a captured pointer can be left of and above the window.
  recorder.events.clear();
  // Read as unsigned words, these would arrive as 65531 and 65236.
  SendMessageW(window, WM_MOUSEMOVE, 0, At(-5, -300));
  ASSERT_FALSE(recorder.events.empty());
  EXPECT_EQ(recorder.events[0].kind, Kind::Move);
  EXPECT_EQ(recorder.events[0].x, -5);
  EXPECT_EQ(recorder.events[0].y, -300);
  // The first move over it, not one outside it, asks for the pointer's leaving.
  SetCursorPos(150, 150);
  // The panel's origin is at screen (100, 100), so the real cursor at (150, 150) agrees with
  // client (50, 50) and the pointer is truly inside when tracking begins.
  SendMessageW(window, WM_MOUSEMOVE, 0, At(50, 50));
  // Leaving is reported by a message from the system, not by this call, so the test has to pump
  // messages until it arrives.
  SetCursorPos(500, 500);
  EXPECT_TRUE(
      win32_test::PumpUntil([&] { return recorder.events.back().kind == Kind::Leave; }, 2000));
}

TEST_F(WindowlessTest, APressReachesTheWindowlessControlUnderItAndItKeepsThePointer) {
  ui::Form form(app);
  form.SetBounds(100, 100, 300, 200);
  form.Show();
  ui::Panel panel(form);
  panel.SetBounds(0, 0, 300, 200);
  RecordingGraphic below(panel);
  below.SetBounds(10, 20, 30, 40);
  RecordingGraphic above(panel);
  above.SetBounds(30, 20, 30, 40);
  std::vector<std::string> panelPresses;
  // Called for presses that no windowless control takes.
  panel.OnMouseDown = [&](ui::MouseButton, int x, int y) {
    panelPresses.push_back(std::to_string(x) + "," + std::to_string(y));
  };

  SendMessageW(WindowOf(panel), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 25));
  EXPECT_EQ(GetCapture(), WindowOf(panel));
  // This point is outside the control that was pressed, which must nevertheless stay the target
  // until the button is released.
  SendMessageW(WindowOf(panel), WM_MOUSEMOVE, MK_LBUTTON, At(250, 150));
  SendMessageW(WindowOf(panel), WM_LBUTTONUP, 0, At(250, 150));
  // The control sits at (10, 20), so the press at (15, 25) becomes (5, 5). The release at (250,
  // 150) becomes (240, 130), although the control is just 30x40.
  EXPECT_EQ(below.lines, (std::vector<std::string>{"down 5,5", "up 240,130"}));
  EXPECT_EQ(GetCapture(), nullptr);

  // Where the two overlap, the later one is on top.
  SendMessageW(WindowOf(panel), WM_LBUTTONDOWN, MK_LBUTTON, At(35, 25));
  SendMessageW(WindowOf(panel), WM_LBUTTONUP, 0, At(35, 25));
  // The controls overlap for x from 30 to 39. Measured from the upper one's origin (30, 20), the
  // point (35, 25) is again (5, 5).
  EXPECT_EQ(above.lines, (std::vector<std::string>{"down 5,5", "up 5,5"}));
  EXPECT_EQ(below.lines.size(), 2u);

  SendMessageW(WindowOf(panel), WM_LBUTTONDOWN, MK_LBUTTON, At(200, 100));
  // Nothing windowless covers (200, 100), so the panel gets the press in its own coordinates. The
  // exact comparison also shows that the two earlier presses did not reach this handler.
  EXPECT_EQ(panelPresses, std::vector<std::string>{"200,100"});
}

// A form without a system frame: its window is its client area, and the portable window
// procedure says where its caption is.
class CaptionedForm : public ui::Form {
 public:
  using Form::Form;

 protected:
  // Lets the base class answer first and then turns client hits in the top 20 rows into caption
  // hits. A hit test carries screen coordinates, hence the conversion. The point is worked out for
  // other messages too, but it has a meaning, and is used, only for the hit test.
  void WndProc(ui::WindowMessage& message) override {
    Form::WndProc(message);
    POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    ScreenToClient(reinterpret_cast<HWND>(Handle()), &point);
    if (message.msg == ui::kWmNcHitTest && message.result == HTCLIENT && point.y < 20) {
      message.result = HTCAPTION;
    }
  }
};

TEST_F(WindowlessTest, ABorderlessFormIsItsClientAreaAndHitTestsThroughItsWindowProcedure) {
  CaptionedForm form(app);
  form.SetBounds(100, 120, 200, 150);
  form.SetBorderless(true);
  form.Show();
  const HWND window = WindowOf(form);
  RECT frame;
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.left, 100);
  EXPECT_EQ(frame.top, 120);
  // With no frame the window is exactly the bounds: 100 + 200 = 300 and 120 + 150 = 270.
  EXPECT_EQ(frame.right, 300);
  EXPECT_EQ(frame.bottom, 270);
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_CLIPCHILDREN, 0);

  // Screen y 130 is client row 10, inside the 20-row caption, while y 200 is row 80 and stays
  // client area.
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, At(150, 130)), HTCAPTION);
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, At(150, 200)), HTCLIENT);
  // This point is also above row 20, but it lies outside the window, so the base result is not
  // HTCLIENT and is left alone.
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, At(50, 50)), HTNOWHERE);

  form.SetBorderless(false);
  GetWindowRect(window, &frame);
  EXPECT_LT(frame.top, 120) << "the caption is back above the client area";
  // The frame grows outwards around the client area, which keeps its place and size.
  EXPECT_EQ(form.BoundsRect(), (ui::Rect{100, 120, 200, 150}));
}

TEST_F(WindowlessTest, AColourKeyMakesTheFormLayeredUntilItIsTakenAway) {
  ui::Form form(app);
  const HWND window = WindowOf(form);
  form.SetColorKey(ui::Color{255, 0, 255});
  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
  EXPECT_EQ(key, RGB(255, 0, 255));
  EXPECT_EQ(alpha, 255);
  // Both flags are expected together: pixels of the key colour vanish, and an alpha of 255 leaves
  // the rest opaque.
  EXPECT_EQ(flags, DWORD{LWA_COLORKEY | LWA_ALPHA});

  form.SetColorKey(std::nullopt);
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

// A 32-bit memory surface to paint on and read back.
class Surface {
 public:
  // The negative height makes the bitmap top-down, so row 0 is the top one. The object displaced
  // by SelectObject is remembered because the destructor must put it back before deleting the
  // bitmap.
  Surface(int width, int height, COLORREF fill) : dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // The destructor frees raw GDI handles, so a copy would free them a second time.
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// Within one step of rounding per channel: blending may round either way.
::testing::AssertionResult Near(COLORREF got, COLORREF expected) {
  // Channels are compared one by one as ints, so a difference can be negative and cannot spill
  // into a neighbouring channel. Being off by 1 passes, by 2 fails.
  const int channels[][2] = {{GetRValue(got), GetRValue(expected)},
                             {GetGValue(got), GetGValue(expected)},
                             {GetBValue(got), GetBValue(expected)}};
  for (const auto& c : channels) {
    if (std::abs(c[0] - c[1]) > 1) {
      return ::testing::AssertionFailure()
             << std::hex << "got 0x" << got << ", expected 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(DcCanvasTest, BlendsByAlphaScaledByNearestPixelWithinTheClipLeavingTheKeyOut) {
  constexpr COLORREF kGrey = RGB(100, 100, 100);
  // Opaque red, half-transparent green / keyed blue, fully transparent white.
  const ui::Bitmap bitmap{
      2,
      2,
      {ui::PremultipliedPixel(255, 0, 0, 255), ui::PremultipliedPixel(0, 255, 0, 128),
       ui::PremultipliedPixel(0, 0, 255, 255), ui::PremultipliedPixel(255, 255, 255, 0)}};
  Surface surface(6, 6, kGrey);
  ui::win32::DcCanvas canvas(surface.Dc());
  // The 2x2 bitmap is stretched to 4x4 at (1, 1), so each source pixel covers a 2x2 block: source
  // column 0 fills x 1 and 2, column 1 fills x 3 and 4. The clip ends before x = 4 and cuts off
  // the last column.
  canvas.DrawBitmap(bitmap, {1, 1, 4, 4}, {0, 0, 4, 6}, ui::Color{0, 0, 255});

  // Green at alpha 128 over grey 100 leaves 100 * 127 / 255, about 50, in each channel and adds
  // 128 to green, giving 178.
  const COLORREF blended = RGB(50, 178, 50);
  const struct {
    int x, y;
    COLORREF expected;
  } cases[] = {
      {0, 0, kGrey},   {1, 1, RGB(255, 0, 0)}, {2, 2, RGB(255, 0, 0)},
      {3, 1, blended}, {3, 2, blended},        {4, 1, kGrey},
      {1, 3, kGrey},   {3, 4, kGrey},          {5, 5, kGrey},
  };
  // The grey points each have their own reason: (0, 0) and (5, 5) lie outside the target, (4, 1)
  // is clipped, (1, 3) has the key colour and (3, 4) is fully transparent.
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(GetPixel(surface.Dc(), c.x, c.y), c.expected)) << c.x << "," << c.y;
  }
}

// Ink below the first line and none past the width when wrapped; one long line otherwise.
TEST(DcCanvasTest, TextBreaksBetweenWordsAtTheWidthOnlyWhenWrapped) {
  for (const bool wrap : {false, true}) {
    Surface surface(240, 60, RGB(255, 255, 255));
    ui::win32::DcCanvas canvas(surface.Dc());
    // The text box is 70 wide while the clip spans the whole surface, so a line that runs past the
    // box stays visible and can be counted.
    canvas.DrawText("wide word wide word wide word", {0, 0, 70, 60}, {0, 0, 240, 60},
                    {"Tahoma", 16}, {0, 0, 0}, wrap);
    int below = 0;
    int beyond = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 240; ++x) {
        if (GetPixel(surface.Dc(), x, y) == RGB(255, 255, 255)) continue;
        // Row 22 is taken to lie below the first line of this font, and column 72 leaves two
        // pixels of slack beyond the box. Any pixel that is not pure white counts as ink, smoothed
        // edges included.
        below += y >= 22 ? 1 : 0;
        beyond += x >= 72 ? 1 : 0;
      }
    }
    EXPECT_EQ(below > 0, wrap) << "wrapped " << wrap;
    EXPECT_EQ(beyond > 0, !wrap) << "wrapped " << wrap;
  }
}

TEST_F(WindowlessTest, AFormPaintsItsColourThenItsPicturesAndRepaintsOneThatChanges) {
  ui::Form form(app);
  form.SetBounds(200, 200, 60, 40);
  form.SetBorderless(true);
  form.SetColor({10, 20, 30});
  ui::Picture picture(form);
  picture.SetBounds(5, 6, 4, 4);
  picture.SetStretch(true);
  // Pixels are 0xAARRGGBB, row by row: red and green above, blue and near-black below. Stretched
  // to 4x4 from (5, 6), each fills a 2x2 block.
  picture.SetPicture({2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF090909}});
  form.Show();
  const HWND window = WindowOf(form);
  UpdateWindow(window);

  // Reads what is on the window now, so a paint must have finished before it is called.
  auto pixel = [&](int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
  };
  EXPECT_EQ(pixel(4, 6), RGB(10, 20, 30));
  EXPECT_EQ(pixel(5, 6), RGB(255, 0, 0));
  // For (7, 7), (7 - 5) / 2 = 1 and (7 - 6) / 2 = 0 pick the right pixel of the upper row, green.
  EXPECT_EQ(pixel(7, 7), RGB(0, 255, 0));
  EXPECT_EQ(pixel(6, 8), RGB(0, 0, 255));
  EXPECT_EQ(pixel(8, 9), RGB(9, 9, 9));
  // The picture spans x 5 to 8, so 9 is the first column past it, just as 4 is the last before it.
  EXPECT_EQ(pixel(9, 9), RGB(10, 20, 30));

  picture.SetPicture({1, 1, {0xFFC86400}});
  RECT pending{};
  // This must come before UpdateWindow, since painting empties the update region. Just the
  // picture's own rectangle, (5, 6) to (9, 10), may be pending, not the whole form.
  EXPECT_TRUE(GetUpdateRect(window, &pending, FALSE));
  EXPECT_EQ(pending.left, 5);
  EXPECT_EQ(pending.top, 6);
  EXPECT_EQ(pending.right, 9);
  EXPECT_EQ(pending.bottom, 10);
  UpdateWindow(window);
  // The single new pixel is stretched over the whole picture, so the corner that was near-black
  // now shows it.
  EXPECT_EQ(pixel(8, 9), RGB(200, 100, 0));
}

}  // namespace
