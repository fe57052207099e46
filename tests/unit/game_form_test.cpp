/*
 * Checks the game window's geometry and its reaction to browser events, using fake toolkit windows
 * and a fake page. One group sets a work area before start-up and compares window and browser
 * bounds in each window mode. The other raises document and download events and checks when the
 * browser is revealed, which styles are written into the page and how the title label is chosen.
 * Both depend on whether a game has started, because on the initial blank page the window stays
 * hidden and leaves the page alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "unit/client_fixture.h"

namespace {

using ::testing::ElementsAre;

// Rectangles here are left, top, width and height, not right and bottom.
struct WorkAreaCase {
  ui::Rect workArea;
  // Bounds expected after WindowMode::Restore; the size alone must already be right after
  // creation.
  ui::Rect restored;
};

class GameGeometryTest : public ClientTest, public ::testing::WithParamInterface<WorkAreaCase> {};

// The minimum size of 800 x 600 gives way to a smaller work area, which the window then takes,
// restored and filling alike: it never reaches past the work area, its title bar on the screen.
TEST_P(GameGeometryTest, SizesFromTheWorkArea) {
  const ui::Rect area = GetParam().workArea;
  // Has to be set before Start, because the window takes its size from the work area while it is
  // created.
  toolkit.workArea = area;
  Start();
  EXPECT_EQ(Form2->Width(), GetParam().restored.width);
  EXPECT_EQ(Form2->Height(), GetParam().restored.height);
  // Peer 2 is the game window and peer 0 the login window. The minimum is stored as a rectangle
  // whose origin is zero.
  EXPECT_EQ(toolkit.forms.at(2)->minimum,
            (ui::Rect{0, 0, std::min(area.width, 800), std::min(area.height, 600)}));
  Form2->SetWindowMode(WindowMode::Restore);
  EXPECT_EQ(Form2->BoundsRect(), GetParam().restored);
  Form2->SetWindowMode(WindowMode::FillWorkArea);
  EXPECT_EQ(Form2->BoundsRect(), area);
  // The browser overhangs the area below the 30-pixel title bar by 3 pixels on every side.
  EXPECT_EQ(Form2->WebBrowser1.Width(), area.width + 6);
  EXPECT_EQ(Form2->WebBrowser1.Height(), area.height - 30 + 6);
  // Restoring after filling must give the first rectangle again, so filling may not overwrite the
  // restored size.
  Form2->SetWindowMode(WindowMode::Restore);
  EXPECT_EQ(Form2->BoundsRect(), GetParam().restored);
}

// The restored size is four fifths of the work area, raised to 800 x 600, cut to the work area and
// centred in it. For 1366 x 728 that gives 1092 wide (1092.8 cut down) and 582 high, raised to
// 600; left is (1366 - 1092) / 2 = 137 and top is (728 - 600) / 2 = 64. A work area that does not
// start at 0 adds its origin, as in 60 + 186 = 246.
INSTANTIATE_TEST_SUITE_P(
    WorkAreas, GameGeometryTest,
    ::testing::Values(WorkAreaCase{{0, 0, 1920, 1040}, {192, 104, 1536, 832}},
                      WorkAreaCase{{0, 0, 1366, 728}, {137, 64, 1092, 600}},
                      WorkAreaCase{{0, 0, 795, 600}, {0, 0, 795, 600}},
                      // 1920 x 1080 at twice the pixel density, a 30-pixel panel at the bottom.
                      WorkAreaCase{{0, 0, 960, 525}, {80, 0, 800, 525}},
                      // 1024 x 600 with the panel at the top.
                      WorkAreaCase{{0, 30, 1024, 570}, {102, 30, 819, 570}},
                      // Taskbars at the top and at the left: the window stays inside.
                      WorkAreaCase{{0, 40, 1920, 1040}, {192, 144, 1536, 832}},
                      WorkAreaCase{{60, 0, 1860, 1080}, {246, 108, 1488, 864}}));

// The window starts restored, so the first toggle fills the work area and the second returns to
// the restored bounds.
TEST_F(ClientTest, ModeTwoTogglesAndOtherModesOnlyRefitTheBrowser) {
  Start();
  const ui::Rect created = Form2->BoundsRect();
  Form2->SetWindowMode(WindowMode::Toggle);
  EXPECT_TRUE(Form2->Maximized());
  Form2->SetWindowMode(WindowMode::Toggle);
  EXPECT_FALSE(Form2->Maximized());
  EXPECT_EQ(Form2->BoundsRect(), (ui::Rect{192, 104, 1536, 832}));

  Form2->SetBounds(5, 6, 900, 700);
  // Spoils the browser's size on purpose. SetBounds has already refitted it, so without this the
  // refit by the unknown mode could not be seen.
  Form2->WebBrowser1.SetBounds(0, 0, 1, 1);
  // A value that is none of the named modes must leave the window where it was and still refit the
  // browser: 900 + 6 by 700 - 30 + 6.
  Form2->SetWindowMode(static_cast<WindowMode>(5));
  EXPECT_EQ(Form2->BoundsRect(), (ui::Rect{5, 6, 900, 700}));
  EXPECT_EQ(Form2->WebBrowser1.Width(), 906);
  EXPECT_EQ(Form2->WebBrowser1.Height(), 676);
  EXPECT_NE(created, Form2->BoundsRect());
}

// Before a game starts, completion events for the blank page change nothing, even when that page
// has a title: the browser stays hidden, the label keeps its caption and no style is written.
TEST_F(ClientTest, GameWindowWaitsHiddenOnABlankPage) {
  Start();
  EXPECT_FALSE(Form2->Visible());
  EXPECT_FALSE(Form2->WebBrowser1.Visible());
  EXPECT_THAT(game->Navigations(), ElementsAre("about:blank"));
  game->page->title = "Blank";
  game->RaiseDocumentComplete("about:blank");
  game->RaiseDownloadComplete();
  EXPECT_FALSE(Form2->WebBrowser1.Visible());
  EXPECT_EQ(Form2->Label1.Caption(), "VesharaWEB极速登陆器");
  EXPECT_TRUE(game->pageWrites.empty());
}

// Centring uses the whole 1080-pixel screen, which gives a top of 124; Restore centres in the
// 1040-pixel work area and gives 104.
TEST_F(ClientTest, FirstShowCentresTheWindowOnTheScreen) {
  Start();
  Form2->Show();
  EXPECT_EQ(Form2->Left(), (1920 - 1536) / 2);
  EXPECT_EQ(Form2->Top(), (1080 - 832) / 2);
}

// The second StartGame acts on a window that already runs a game, so the option is read afresh
// from each address.
TEST_F(ClientTest, WindowsizeMaxFillsTheWorkAreaOnlyInExactCase) {
  Start();
  Form2->StartGame(14, Launch().ChannelTitle, "http://s1.game.test/?client=pc&WINDOWSIZE=MAX");
  EXPECT_FALSE(Form2->Maximized());
  Form2->StartGame(14, Launch().ChannelTitle, "http://s1.game.test/?client=pc&windowsize=max");
  EXPECT_TRUE(Form2->Maximized());
  EXPECT_EQ(Form2->BoundsRect(), toolkit.workArea);
}

TEST_F(ClientTest, ChannelCaptionsOfTheMenus) {
  Start();
  Form2->StartGame(14, Launch().ChannelTitle, "http://s1.game.test/?client=pc");
  EXPECT_EQ(Form2->N2.Caption(), "隐藏/显示");
  // A further StartGame with another channel must replace the captions that the first one set.
  Form2->StartGame(974, Launch().ChannelTitle, "http://s1.game.test/?client=pc");
  std::vector<std::string> captions;
  for (const ui::MenuItem* item :
       {&Form2->N1, &Form2->N2, &Form2->N3, &Form2->N4, &Form2->N5, &Form2->N6, &Form2->N7}) {
    captions.push_back(item->Caption());
  }
  EXPECT_THAT(captions,
              ElementsAre("刷新", "隱藏/顯示", "清理快取", "重置窗口", "退出", "退出", "打開"));
  EXPECT_EQ(Form2->N1.ShortcutText(), "F5");
}

// Starts each test just after a hand-over, with no page completed yet. Tests shape the fake page
// first and then raise the event, since the handler reads the page while the event runs.
class GamePageTest : public ClientTest {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(login->RaiseBeforeNavigate("http://s12.game.test/play?client=pc"));
  }
};

TEST_F(GamePageTest, CompletedPagesAreRevealedAndTrimmed) {
  game->page->title = "第12服";
  // The odd letter case is deliberate: the mode has to be recognised regardless of case, and the
  // scroll bars are then hidden on the document element rather than on the body.
  game->page->compatMode = "css1COMPAT";
  game->RaiseDocumentComplete("http://s12.game.test/play?client=pc");
  EXPECT_TRUE(Form2->WebBrowser1.Visible());
  EXPECT_EQ(toolkit.focused, Form2->WebBrowser1.Handle());
  EXPECT_THAT(game->pageWrites, ElementsAre("documentElement.style.overflow=hidden",
                                            "body.style.border=none", "body.style.borderWidth="));
  EXPECT_EQ(Form2->Label1.Caption(), "第12服");
}

TEST_F(GamePageTest, QuirksPagesHideTheBodysScrollBars) {
  game->page->compatMode = "BackCompat";
  game->RaiseDocumentComplete("http://s12.game.test/play");
  EXPECT_EQ(game->pageWrites.front(), "body.style.overflow=hidden");
}

// While the browser is busy the overflow style is left out, but the border styles and the label
// are still handled. With no page title, the label is the channel title followed by the server
// number from the host, so s12 gives 12服.
TEST_F(GamePageTest, BusyOnlySkipsTheScrollBars) {
  game->busy = true;
  game->RaiseDocumentComplete("http://s12.game.test/play");
  EXPECT_THAT(game->pageWrites, ElementsAre("body.style.border=none", "body.style.borderWidth="));
  EXPECT_EQ(Form2->Label1.Caption(), "160RA网页游戏-VesharaWEB-12服");
}

// The label's sources in order: page title, server number in the address, previous caption. Frames
// count too: s3 sets it, the cdn address offers no number and leaves it alone, and the title then
// wins over the number in s4.
TEST_F(GamePageTest, LabelFollowsTitleThenServerThenStaysAsItWas) {
  game->RaiseDocumentComplete("http://s3.game.test/frame", /*topLevel=*/false);
  EXPECT_EQ(Form2->Label1.Caption(), "160RA网页游戏-VesharaWEB-3服");
  game->RaiseDocumentComplete("https://cdn.game.test/frame", /*topLevel=*/false);
  EXPECT_EQ(Form2->Label1.Caption(), "160RA网页游戏-VesharaWEB-3服");
  game->page->title = "Game";
  game->RaiseDocumentComplete("http://s4.game.test/");
  EXPECT_EQ(Form2->Label1.Caption(), "Game");
}

// Without element and body there is nowhere to write styles, yet the label is still set. With no
// document at all even the label stays, although the address holds a server number.
TEST_F(GamePageTest, MissingPartsSkipOnlyTheirSteps) {
  game->page->hasDocumentElement = false;
  game->page->hasBody = false;
  game->RaiseDocumentComplete("http://s12.game.test/play");
  EXPECT_TRUE(game->pageWrites.empty());
  EXPECT_EQ(Form2->Label1.Caption(), "160RA网页游戏-VesharaWEB-12服");

  game->page.reset();
  // A recognisable caption, so that an unchanged label can be told from one rebuilt with the same
  // text.
  Form2->Label1.SetCaption("before");
  game->RaiseDocumentComplete("http://s12.game.test/play");
  EXPECT_EQ(Form2->Label1.Caption(), "before");
}

// The failing read comes before the first write, so the pass leaves no half-applied styles and the
// label keeps its starting caption. One error is reported, and the next completed page is
// processed normally.
TEST_F(GamePageTest, AFailedReadByNameIsShownAndAbandonsThePass) {
  game->page->byNameFails = true;
  game->page->title = "Game";
  game->RaiseDocumentComplete("http://s12.game.test/play");
  EXPECT_EQ(toolkit.errors.size(), 1U);
  EXPECT_TRUE(game->pageWrites.empty());
  EXPECT_EQ(Form2->Label1.Caption(), "VesharaWEB极速登陆器");

  game->page->byNameFails = false;
  game->RaiseDocumentComplete("http://s12.game.test/play");
  EXPECT_EQ(Form2->Label1.Caption(), "Game");
}

// The 10 x 10 size survives a finished download on the blank page; once a game runs, the browser
// has its fitted bounds afterwards.
TEST_F(ClientTest, DownloadCompleteRefitsTheBrowserOnceTheGameRuns) {
  Start();
  Form2->WebBrowser1.SetBounds(0, 0, 10, 10);
  game->RaiseDownloadComplete();
  EXPECT_EQ(Form2->WebBrowser1.BoundsRect(), (ui::Rect{0, 0, 10, 10}));
  Form2->StartGame(14, Launch().ChannelTitle, "http://s1.game.test/?client=pc");
  game->RaiseDownloadComplete();
  EXPECT_EQ(Form2->WebBrowser1.BoundsRect(), (ui::Rect{-3, -3, 1542, 808}));
}

TEST_F(ClientTest, ResizingTheWindowRefitsTheBrowser) {
  Start();
  // Start may already have caused repaints, so the test compares the difference and not the total.
  const int repaints = toolkit.forms.at(2)->repaints;
  Form2->SetBounds(0, 0, 1000, 700);
  EXPECT_EQ(Form2->Panel2.BoundsRect(), (ui::Rect{0, 30, 1000, 670}));
  // The browser's bounds are measured from the area below the title bar, so -3 is the overhang and
  // the height is 670 + 6.
  EXPECT_EQ(Form2->WebBrowser1.BoundsRect(), (ui::Rect{-3, -3, 1006, 676}));
  EXPECT_EQ(toolkit.forms.at(2)->repaints, repaints + 1);
}

}  // namespace
