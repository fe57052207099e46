/*
 * Tests the login window as a window: how it answers hit tests, where it is placed, what it paints
 * and what its buttons do. Hit-test and paint requests go straight to the window's fake peer, so
 * no real desktop is involved. Placement tests set the work area before start-up and check that
 * the window keeps its size while its page and buttons stay reachable. The last test reads adapter
 * addresses as text through the same form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/client_fixture.h"

namespace {

// Packs a screen position as mouse messages do, x in the low 16 bits and y in the high 16. The
// casts to 16 bits keep a negative value from spreading into the other half: -367 becomes 65169,
// and the receiver must read it back as signed.
std::intptr_t Point(int x, int y) {
  return static_cast<std::intptr_t>(
      static_cast<std::uint16_t>(x) |
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}

struct HitCase {
  ui::Rect window;
  int x;
  int y;
  // Hit-test code expected in the message's result; the numbers are explained above the table.
  std::intptr_t result;
};

class LoginHitTest : public ClientTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(LoginHitTest, AnswersInOrder) {
  Start();
  // The window is moved after start-up, because the points in the table are screen positions
  // relative to this rectangle.
  Form1->SetBounds(GetParam().window.left, GetParam().window.top, GetParam().window.width,
                   GetParam().window.height);
  ui::WindowMessage m{.msg = ui::kWmNcHitTest, .lParam = Point(GetParam().x, GetParam().y)};
  toolkit.forms.at(0)->WindowProc(m);
  EXPECT_EQ(m.result, GetParam().result) << GetParam().x << "," << GetParam().y;
}

// 17 bottom-right corner, 11 right band, 15 bottom band, 2 caption, 1 the default's client.
constexpr ui::Rect kWindow{360, 125, 1135, 737};
// Here the edges lie at -365 and -163, so the bands begin at -367 and -165.
constexpr ui::Rect kLeftAbove{-1500, -900, 1135, 737};
// The corner is tested before the bands and the bands before the caption: 1493,860 lies in both
// bands and answers 17, one pixel up gives 11, one pixel left gives 15. The lower left end is no
// corner and answers 15. Points outside the window fall through to the default.
INSTANTIATE_TEST_SUITE_P(
    Points, LoginHitTest,
    ::testing::Values(HitCase{kWindow, 1493, 860, 17}, HitCase{kWindow, 1494, 861, 17},
                      HitCase{kWindow, 1493, 859, 11}, HitCase{kWindow, 1493, 125, 11},
                      HitCase{kWindow, 1492, 860, 15}, HitCase{kWindow, 360, 861, 15},
                      HitCase{kWindow, 1492, 859, 2}, HitCase{kWindow, 360, 125, 2},
                      HitCase{kWindow, 800, 500, 2}, HitCase{kWindow, 359, 500, 1},
                      HitCase{kWindow, 800, 124, 1},
                      // A monitor left of and above the primary one.
                      HitCase{kLeftAbove, -367, -165, 17}, HitCase{kLeftAbove, -366, -500, 11},
                      HitCase{kLeftAbove, -1000, -164, 15}, HitCase{kLeftAbove, -1500, -900, 2},
                      HitCase{kLeftAbove, -1501, -500, 1}));

struct LoginPlacementCase {
  std::int32_t channel;
  ui::Rect workArea;
  ui::Rect placed;
};

class LoginPlacementTest : public ClientTest,
                           public ::testing::WithParamInterface<LoginPlacementCase> {};

// Touching edges count as inside, so a rectangle equal to the area passes.
bool Inside(const ui::Rect& r, const ui::Rect& area) {
  return r.left >= area.left && r.top >= area.top && r.left + r.width <= area.left + area.width &&
         r.top + r.height <= area.top + area.height;
}

// The window keeps its size and look; it moves only as far as the work area needs, and its page
// and buttons are always on it.
TEST_P(LoginPlacementTest, ThePageAndTheButtonsLieInTheWorkArea) {
  const ui::Rect area = GetParam().workArea;
  toolkit.workArea = area;
  Start(GetParam().channel);
  EXPECT_EQ(Form1->BoundsRect(), GetParam().placed);
  EXPECT_TRUE(Form1->Visible());
  std::vector<const ui::Control*> reachable{&Form1->Panel1, &Form1->Panel_CloseBtn, &Form1->Panel3};
  // The address box and its button are shown for channel 0 alone, so just there do they have to be
  // reachable.
  if (GetParam().channel == 0) reachable.insert(reachable.end(), {&Form1->Edit1, &Form1->Button1});
  for (const ui::Control* control : reachable) {
    // Control positions are relative to their parents, so they are turned into screen positions
    // before being compared with the work area.
    const ui::Point origin = control->ScreenOrigin();
    EXPECT_TRUE(Inside({origin.x, origin.y, control->Width(), control->Height()}, area))
        << origin.x << "," << origin.y;
  }
}

// The size is 1135 x 737 throughout. At 1366 wide the window moves left from 360 to 231, where its
// right edge 231 + 1135 meets the limit. Its lower edge, 26 + 737 = 763, still hangs below 728,
// which is accepted because the controls fit. The two rows with 960 x 525 differ since channel 0
// has more controls to keep in view.
INSTANTIATE_TEST_SUITE_P(
    WorkAreas, LoginPlacementTest,
    ::testing::Values(LoginPlacementCase{14, {0, 0, 1920, 1040}, {360, 125, 1135, 737}},
                      LoginPlacementCase{14, {60, 40, 1860, 1040}, {360, 125, 1135, 737}},
                      // Wide enough for the window, not high enough.
                      LoginPlacementCase{14, {0, 0, 1366, 728}, {231, 26, 1135, 737}},
                      // 1920 x 1080 at twice the pixel density; 1024 x 600.
                      LoginPlacementCase{14, {0, 0, 960, 525}, {-135, -76, 1135, 737}},
                      LoginPlacementCase{14, {0, 30, 1024, 570}, {-103, -23, 1135, 737}},
                      LoginPlacementCase{0, {0, 0, 960, 525}, {-84, -109, 1135, 737}}));

// A hit test at this point would answer 2, the caption; for a paint message the 1 set by the
// default procedure must remain.
TEST_F(ClientTest, OtherMessagesGoToTheDefaultProcedure) {
  Start();
  ui::WindowMessage m{.msg = ui::kWmPaint, .lParam = Point(800, 500)};
  toolkit.forms.at(0)->WindowProc(m);
  EXPECT_EQ(m.result, 1);
}

TEST_F(ClientTest, LoginWindowIsShapedByItsPicture) {
  Start();
  const fake::FakeForm& peer = *toolkit.forms.at(0);
  EXPECT_TRUE(peer.borderless);
  // The transparent colour equals the form's own background colour, so places the picture leaves
  // uncovered drop out of the window's shape.
  EXPECT_EQ(peer.colorKey, (ui::Color{42, 102, 135}));
  EXPECT_EQ(peer.color(), (ui::Color{42, 102, 135}));
  fake::FakeCanvas canvas;
  toolkit.forms.at(0)->Paint(canvas);
  // The background stretched over the whole window, the version in its own line, then the
  // emblem with its keyed colour.
  ASSERT_EQ(canvas.draws.size(), 3U);
  EXPECT_THAT(canvas.draws[0], ::testing::EndsWith("at 0,0 1135x737 clip 0,0 1135x737"));
  EXPECT_EQ(canvas.draws[1], "text version 1.0.0.12 at 920,582 Tahoma 11");
  EXPECT_THAT(canvas.draws[2], ::testing::EndsWith("at 222,543 1x1 clip 222,543 90x30 keyed"));
}

// Loading is stopped first, then the window goes away and the application is told to end.
TEST_F(ClientTest, CloseButtonStopsClosesAndEndsTheApplication) {
  Start();
  Form1->GraphicControl11Click();
  EXPECT_EQ(login->calls.back(), "Stop");
  EXPECT_FALSE(Form1->Visible());
  EXPECT_TRUE(app.Terminated());
  EXPECT_TRUE(app.IsDestroying());
}

// Must not end the application, unlike the close button.
TEST_F(ClientTest, MinimiseButtonMinimisesTheApplication) {
  Start();
  Form1->GraphicControl15Click();
  EXPECT_EQ(toolkit.forms.at(0)->minimized, 1);
  EXPECT_FALSE(app.Terminated());
}

// Each byte becomes two upper-case digits with a leading zero where needed, so 0x03 gives 03. An
// index with no adapter gives an empty string, without the line feed.
TEST_F(ClientTest, AdapterAddressAsTwelveDigitsAndALineFeed) {
  Start();
  toolkit.adapters[0] = {0x00, 0x1A, 0x2B, 0x03, 0x04, 0x05};
  toolkit.adapters[1] = {0xFF, 0xFE, 0xAB, 0xCD, 0xEF, 0x10};
  EXPECT_EQ(Form1->GetOneMac(0), "001A2B030405\n");
  EXPECT_EQ(Form1->GetOneMac(1), "FFFEABCDEF10\n");
  EXPECT_EQ(Form1->GetOneMac(2), "");
}

}  // namespace
