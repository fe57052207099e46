/*
 * Checks how the game window's self-drawn frame answers the mouse. Hit tests go as window messages
 * to the fake form, while clicks go to the fake widgets behind the panels, and the results show up
 * as hit codes, counted move drags and minimises, or a changed window mode. The fixture leaves the
 * window shown and restored at known bounds, on which the points in the tests depend.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/client_fixture.h"

namespace {

using Kind = ui::MouseEvent::Kind;

// Packs a point as a mouse message carries it, x in the low 16 bits and y in the next 16. Going
// through unsigned 16-bit values keeps a negative x from spilling its sign bits into y: -1 becomes
// 0xFFFF and no more.
std::intptr_t Point(int x, int y) {
  return static_cast<std::intptr_t>(
      static_cast<std::uint16_t>(x) |
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}

class GameTitleBarTest : public ClientTest {
 protected:
  void SetUp() override {
    Start();
    Form2->Show();
    // Showing the window centres it on the screen with top at 124; Restore recomputes it from the
    // work area and brings top to 104.
    Form2->SetWindowMode(WindowMode::Restore);  // 192, 104, 1536 x 832
  }
  fake::FakeForm& form() { return *toolkit.forms.at(2); }
  fake::FakeWidget& Surface(ui::Control& panel) {
    // The reference cast throws if the panel's peer is not a fake widget, so a wrong peer fails
    // the test at once.
    return dynamic_cast<fake::FakeWidget&>(panel.Peer());
  }
  std::intptr_t HitTest(int x, int y) {
    ui::WindowMessage m{.msg = ui::kWmNcHitTest, .lParam = Point(x, y)};
    form().WindowProc(m);
    return m.result;
  }
  // Sends the given event and then a release at the same place. Coordinates are relative to the
  // panel, so they stay valid when the window moves or grows.
  void Click(ui::Control& panel, int x, int y, Kind kind = Kind::Down,
             ui::MouseButton button = ui::MouseButton::Left) {
    Surface(panel).Mouse({.kind = kind, .button = button, .x = x, .y = y});
    Surface(panel).Mouse({.kind = Kind::Up, .button = button, .x = x, .y = y});
  }
};

struct HitCase {
  int x;
  int y;
  bool maximized;
  std::intptr_t hit;
};

class GameHitTest : public GameTitleBarTest, public ::testing::WithParamInterface<HitCase> {};

// The bands are 3 pixels wide at the left and 2 at the right and bottom. At x 800, row 104 is
// caption and row 105 is the top edge; caption then continues through row 134. Corners come before
// plain edges.
TEST_P(GameHitTest, EdgesSizeAndTheTopBandMoves) {
  const HitCase& c = GetParam();
  if (c.maximized) {
    // Makes the work area equal to the restored bounds and has FormCreate read it again, so the
    // filled window covers the same rectangle and the same points can be used in both modes.
    toolkit.workArea = {192, 104, 1536, 832};
    Form2->FormCreate();
    Form2->SetWindowMode(WindowMode::FillWorkArea);
  }
  EXPECT_EQ(HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

// Window at 192, 104, 1536 x 832: right edge from 1726, bottom from 934.
INSTANTIATE_TEST_SUITE_P(
    Points, GameHitTest,
    ::testing::Values(
        HitCase{1726, 934, false, ui::kHtBottomRight}, HitCase{194, 934, false, ui::kHtBottomLeft},
        HitCase{192, 104, false, ui::kHtTopLeft}, HitCase{1726, 106, false, ui::kHtTopRight},
        HitCase{1727, 500, false, ui::kHtRight}, HitCase{800, 936, false, ui::kHtBottom},
        HitCase{192, 500, false, ui::kHtLeft}, HitCase{194, 500, false, ui::kHtLeft},
        HitCase{195, 500, false, ui::kHtClient}, HitCase{800, 105, false, ui::kHtTop},
        HitCase{800, 104, false, ui::kHtCaption}, HitCase{195, 134, false, ui::kHtCaption},
        HitCase{800, 135, false, ui::kHtClient}, HitCase{191, 500, false, ui::kHtClient},
        // Filling the work area, the top band no longer moves the window.
        HitCase{800, 104, true, ui::kHtClient}, HitCase{800, 105, true, ui::kHtTop},
        HitCase{1726, 934, true, ui::kHtBottomRight}));

TEST_F(GameTitleBarTest, NegativeScreenCoordinatesBehaveAlike) {
  // The right edge lies at -1600 + 1000 = -600 and the bottom at -900 + 700 = -200, so -602, -202
  // is the first point of the corner. Reading the packed halves as unsigned would put all of these
  // points far outside the window.
  Form2->SetBounds(-1600, -900, 1000, 700);
  EXPECT_EQ(HitTest(-1600, -500), ui::kHtLeft);
  EXPECT_EQ(HitTest(-1000, -899), ui::kHtTop);
  EXPECT_EQ(HitTest(-1000, -880), ui::kHtCaption);
  EXPECT_EQ(HitTest(-602, -202), ui::kHtBottomRight);
}

TEST_F(GameTitleBarTest, TheStripIconAndTitleStartTheMoveLoopOnlyWhileRestored) {
  // The strip, then the icon and the title text on the title's own panel.
  Click(Form2->Panel1, 600, 10);
  for (const auto& [x, y] : {std::pair{10, 10}, std::pair{40, 10}}) Click(Form2->Panel4, x, y);
  // One drag each for the strip, the icon and the title text. The count stays at 3 below, because
  // the right button and a filled window start no move.
  EXPECT_EQ(form().moveDrags, 3);
  Click(Form2->Panel1, 600, 10, Kind::Down, ui::MouseButton::Right);
  EXPECT_EQ(form().moveDrags, 3);
  Form2->SetWindowMode(WindowMode::FillWorkArea);
  Click(Form2->Panel1, 600, 10);
  EXPECT_EQ(form().moveDrags, 3);
  // A double click on the title restores, as on the strip.
  Click(Form2->Panel4, 40, 10, Kind::DoubleClick);
  EXPECT_FALSE(Form2->Maximized());
}

// A long title is cut off where the title's panel ends, over the strip it shows through.
TEST_F(GameTitleBarTest, TheTitleLivesInAPanelOverTheStrip) {
  EXPECT_EQ(Form2->Panel4.BoundsRect(), (ui::Rect{0, 0, 273, 30}));
  EXPECT_EQ(Form2->Label1.Parent(), &Form2->Panel4);
  fake::FakeCanvas canvas;
  Surface(Form2->Panel4).Paint(canvas);
  ASSERT_EQ(canvas.draws.size(), 4U);
  // The strip's picture is drawn 1417 wide, which is 1536 less the 119 of the button panel, so
  // that the title's panel continues the strip behind it without a seam.
  EXPECT_THAT(canvas.draws[0], ::testing::HasSubstr("at 0,0 1417x30 clip 0,0 1417x30"));
  EXPECT_THAT(canvas.draws[1], ::testing::HasSubstr("at 134,0 137x30"));
  EXPECT_THAT(canvas.draws[2], ::testing::HasSubstr("clip 5,3 24x24"));
  EXPECT_THAT(canvas.draws[3], ::testing::StartsWith("text VesharaWEB极速登陆器 at 31,5"));
}

TEST_F(GameTitleBarTest, DoubleClickOnTheStripTogglesFillAndSwapsTheButton) {
  // GraphicControl12 shows while the window is restored and GraphicControl15 while it fills the
  // work area; exactly one of them is visible at a time.
  EXPECT_TRUE(Form2->GraphicControl12.Visible());
  EXPECT_FALSE(Form2->GraphicControl15.Visible());
  Click(Form2->Panel1, 600, 10, Kind::DoubleClick);
  EXPECT_TRUE(Form2->Maximized());
  EXPECT_FALSE(Form2->GraphicControl12.Visible());
  EXPECT_TRUE(Form2->GraphicControl15.Visible());
  Click(Form2->Panel1, 600, 10, Kind::DoubleClick);
  EXPECT_FALSE(Form2->Maximized());
  EXPECT_TRUE(Form2->GraphicControl12.Visible());
}

TEST_F(GameTitleBarTest, FillRestoreAndMinimiseButtons) {
  // The doubles decode every skin to one pixel: the click area is the top-left pixel.
  ui::Control& buttons = Form2->Panel3;
  // The panel sits flush with the right edge, so its left is 1536 - 119 = 1417 in the restored
  // window.
  EXPECT_EQ(buttons.BoundsRect(), (ui::Rect{1536 - 119, 0, 119, 30}));
  Click(buttons, 69 + 1, 4 + 1);  // fill
  EXPECT_TRUE(Form2->Maximized());
  EXPECT_EQ(Form2->BoundsRect(), toolkit.workArea);
  Click(buttons, 69 + 1, 4 + 1);  // the same place now restores
  EXPECT_FALSE(Form2->Maximized());
  Click(buttons, 46 + 1, 4 + 1);  // minimise
  // Minimising is counted by the fake form and leaves the window mode as it was.
  EXPECT_EQ(form().minimized, 1);
  EXPECT_FALSE(Form2->Maximized());
}

}  // namespace
