/*
 * Drives the skinned button through mouse events sent to the fake form that carries it, and checks
 * its pictures, its clicks and its hold on the pointer. Two traces are read back: the form's
 * invalidated list tells whether the button asked to be drawn, and a paint onto a fake canvas
 * tells which picture it drew. The skins differ in their red value, so a draw record is enough to
 * tell them apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/my_image.h"
#include "doubles/fake_toolkit.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

using ::testing::ElementsAre;
using Kind = ui::MouseEvent::Kind;

// Full opacity keeps the premultiplied red equal to the value asked for, so a skin made with 2 is
// recorded as "red 2".
ui::Bitmap Skin(int width, int height, std::uint8_t red) {
  ui::Bitmap b{width, height, {}};
  b.pixels.assign(static_cast<std::size_t>(width) * height, ui::PremultipliedPixel(red, 0, 0, 255));
  return b;
}

// A button at 10, 20 on a form, with 13 x 13 skins told apart by their red.
class SkinnedButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button.SetBounds(10, 20, 13, 13);
    // These bitmaps die when the set-up returns, yet later paints must still show them, so the
    // button cannot get by with keeping the pointers.
    const ui::Bitmap normal = Skin(13, 13, 1), over = Skin(13, 13, 2), down = Skin(13, 13, 3);
    button.SetSkinNormal(&normal);
    button.SetSkinOver(&over);
    button.SetSkinDown(&down);
    button.SetOnClick([this](ui::Control& sender) {
      EXPECT_EQ(&sender, &button);
      ++clicks;
    });
    Painted();  // settle what the set-up drew
  }

  // Coordinates are the form's: with the button at 10, 20, the point 15, 25 lies 5, 5 inside it.
  void Mouse(Kind kind, int x, int y, ui::MouseButton which = ui::MouseButton::Left) {
    peer().Mouse({.kind = kind, .button = which, .x = x, .y = y});
  }
  fake::FakeForm& peer() { return *toolkit.forms.at(0); }
  // What a repaint of the form draws now.
  std::vector<std::string> Painted() {
    fake::FakeCanvas canvas;
    peer().Paint(canvas);
    // Emptied after the paint, so the list holds only requests made since the last call. A test
    // that asks whether an event drew something must look at the list before calling this.
    peer().invalidated.clear();
    return canvas.draws;
  }

  // Each member is built on the one before it, so this order must stay; destruction then runs from
  // the button back to the toolkit.
  fake::FakeToolkit toolkit;
  ui::ApplicationObject app{toolkit};
  ui::Form form{app};
  TGraphicControl1 button{form};
  int clicks = 0;
};

TEST(SkinnedButton, StartsFiftyPixelsSquareAtTheCorner) {
  fake::FakeToolkit toolkit;
  ui::ApplicationObject app{toolkit};
  ui::Form form{app};
  TGraphicControl1 button{form};
  EXPECT_EQ(button.BoundsRect(), (ui::Rect{0, 0, 50, 50}));
}

TEST_F(SkinnedButtonTest, PicturesFollowThePointer) {
  struct Step {
    Kind kind;
    ui::MouseButton which;
    std::uint8_t shown;  // 0: nothing drawn
  };
  // A right press leaves the picture alone, but its release draws the hover one, just as a left
  // release does. Only the left pair counts as a click.
  const Step steps[] = {
      {Kind::Move, ui::MouseButton::Left, 2}, {Kind::Down, ui::MouseButton::Left, 3},
      {Kind::Up, ui::MouseButton::Left, 2},   {Kind::Down, ui::MouseButton::Right, 0},
      {Kind::Up, ui::MouseButton::Right, 2},  {Kind::Leave, ui::MouseButton::Left, 1}};
  for (const Step& step : steps) {
    Mouse(step.kind, 15, 25, step.which);
    const bool drawn = !peer().invalidated.empty();
    const auto painted = Painted();
    EXPECT_EQ(drawn, step.shown != 0) << static_cast<int>(step.kind);
    if (drawn) {
      ASSERT_EQ(painted.size(), 1U);
      EXPECT_THAT(painted[0], ::testing::HasSubstr(" red " + std::to_string(step.shown) + " "));
    }
  }
  EXPECT_EQ(clicks, 1);
}

// Held, the button still hears the pointer leave and come back; a release draws the hover
// picture wherever it lands, and it stays until the pointer moves over the button again.
TEST_F(SkinnedButtonTest, PicturesWhileHeldOutside) {
  struct Step {
    Kind kind;
    int x, y;
    std::uint8_t shown;  // 0: nothing drawn
  };
  // Crossing the edge draws once: the move to 200, 200 shows the resting picture and the next one,
  // to 201, 200, draws nothing. After the release outside, even the Leave draws nothing, so the
  // hover picture remains.
  const Step steps[] = {{Kind::Move, 15, 25, 2},   {Kind::Down, 15, 25, 3},
                        {Kind::Move, 200, 200, 1}, {Kind::Move, 201, 200, 0},
                        {Kind::Move, 16, 25, 2},   {Kind::Move, 200, 200, 1},
                        {Kind::Up, 200, 200, 2},   {Kind::Move, 201, 200, 0},
                        {Kind::Leave, 0, 0, 0},    {Kind::Move, 15, 25, 2}};
  for (const Step& step : steps) {
    Mouse(step.kind, step.x, step.y);
    const bool drawn = !peer().invalidated.empty();
    const auto painted = Painted();
    EXPECT_EQ(drawn, step.shown != 0) << static_cast<int>(step.kind) << " at " << step.x;
    if (drawn && !painted.empty()) {
      EXPECT_THAT(painted.back(), ::testing::HasSubstr(" red " + std::to_string(step.shown) + " "));
    }
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(SkinnedButtonTest, RepaintsShowTheRestingPicture) {
  Mouse(Kind::Move, 15, 25);
  // The hover picture is drawn at once, and any later repaint shows the resting one again.
  EXPECT_THAT(Painted(), ElementsAre("bitmap 13x13 red 2 at 10,20 13x13 clip 10,20 13x13"));
  EXPECT_THAT(Painted(), ElementsAre("bitmap 13x13 red 1 at 10,20 13x13 clip 10,20 13x13"));
  const ui::Bitmap bigger = Skin(20, 20, 4);
  // The resting picture is the one on show by now, so a new hover skin needs no repaint, while a
  // new resting skin does.
  button.SetSkinOver(&bigger);
  EXPECT_TRUE(peer().invalidated.empty());
  button.SetSkinNormal(&bigger);
  EXPECT_FALSE(peer().invalidated.empty());
  // Clipped to the control, not drawn past it.
  EXPECT_THAT(Painted(), ElementsAre("bitmap 20x20 red 4 at 10,20 20x20 clip 10,20 13x13"));
}

// The release point counts from the button's corner; the test adds 10 and 20 to get form
// coordinates.
struct ReleaseCase {
  int x;
  int y;
  ui::MouseButton which;
  int clicks;
};

class SkinnedButtonReleaseTest : public SkinnedButtonTest,
                                 public ::testing::WithParamInterface<ReleaseCase> {};

// The press is inside; where the release lands decides. Bounds are the resting picture's,
// both ends included, and the control captured the pointer so releases outside still arrive.
TEST_P(SkinnedButtonReleaseTest, ClicksOnALeftReleaseInsideTheRestingPicture) {
  const ReleaseCase& c = GetParam();
  Mouse(Kind::Down, 15, 25, c.which);
  Mouse(Kind::Up, 10 + c.x, 20 + c.y, c.which);
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_FALSE(peer().captured);
}

// With a picture 13 wide and high, offsets 0 to 13 count as inside, so 13, 13 clicks while -1 and
// 14 miss by one. The right and middle buttons do not click even well inside.
INSTANTIATE_TEST_SUITE_P(Releases, SkinnedButtonReleaseTest,
                         ::testing::Values(ReleaseCase{0, 0, ui::MouseButton::Left, 1},
                                           ReleaseCase{12, 12, ui::MouseButton::Left, 1},
                                           ReleaseCase{13, 13, ui::MouseButton::Left, 1},
                                           ReleaseCase{-1, 5, ui::MouseButton::Left, 0},
                                           ReleaseCase{5, 14, ui::MouseButton::Left, 0},
                                           ReleaseCase{40, 40, ui::MouseButton::Left, 0},
                                           ReleaseCase{5, 5, ui::MouseButton::Right, 0},
                                           ReleaseCase{5, 5, ui::MouseButton::Middle, 0}));

TEST_F(SkinnedButtonTest, PressCapturesUntilTheRelease) {
  Mouse(Kind::Down, 15, 25);
  EXPECT_TRUE(peer().captured);
  Mouse(Kind::Move, 200, 200);
  Mouse(Kind::Up, 200, 200);
  EXPECT_FALSE(peer().captured);
  EXPECT_EQ(clicks, 0);
}

TEST_F(SkinnedButtonTest, ClickAreaIsTheRestingPictureNotTheControl) {
  // The control now reaches to 50, 60 but the picture still ends at 23, 33, so 40, 40 is on the
  // control and outside the click area.
  button.SetBounds(10, 20, 40, 40);
  Mouse(Kind::Down, 40, 40);
  Mouse(Kind::Up, 40, 40);
  EXPECT_EQ(clicks, 0);
  Mouse(Kind::Down, 11, 21);
  Mouse(Kind::Up, 11, 21);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SkinnedButtonTest, DoubleClickClicksTwice) {
  Mouse(Kind::Down, 15, 25);
  Mouse(Kind::Up, 15, 25);
  // The second press of a double click arrives as this kind in place of Down, and must arm the
  // button for the following release in the same way.
  Mouse(Kind::DoubleClick, 15, 25);
  Mouse(Kind::Up, 15, 25);
  EXPECT_EQ(clicks, 2);
}

TEST_F(SkinnedButtonTest, EmptyRestingPictureClicksOnlyAtItsOrigin) {
  fake::FakeToolkit toolkit2;
  ui::ApplicationObject app2{toolkit2};
  ui::Form form2{app2};
  TGraphicControl1 bare{form2};
  int bareClicks = 0;
  bare.SetOnClick([&](ui::Control&) { ++bareClicks; });
  fake::FakeForm& peer2 = *toolkit2.forms.at(0);
  // A picture of size 0 with both ends included leaves the range 0 to 0 on each axis, so 1, 0 and
  // 0, 1 miss and only 0, 0 clicks.
  for (const auto& [x, y] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{0, 0}}) {
    peer2.Mouse({.kind = Kind::Down, .x = x, .y = y});
    peer2.Mouse({.kind = Kind::Up, .x = x, .y = y});
  }
  EXPECT_EQ(bareClicks, 1);
  fake::FakeCanvas canvas;
  peer2.Paint(canvas);
  EXPECT_TRUE(canvas.draws.empty());
  const ui::Bitmap* none = nullptr;
  bare.SetSkinNormal(none);
  EXPECT_TRUE(bare.SkinNormal().Empty());
}

TEST_F(SkinnedButtonTest, PressesBesideTheButtonReachTheForm) {
  std::vector<std::pair<int, int>> presses;
  form.OnMouseDown = [&](ui::MouseButton, int x, int y) { presses.emplace_back(x, y); };
  // No press has captured the pointer yet, so position alone decides who hears each one: 5, 5 is
  // left of and above the button, 11, 21 is on it and does not reach the form's handler.
  Mouse(Kind::Down, 5, 5);
  Mouse(Kind::Down, 11, 21);
  EXPECT_THAT(presses, ElementsAre(std::pair{5, 5}));
}

}  // namespace
