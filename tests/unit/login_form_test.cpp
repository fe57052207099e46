/*
 * Exercises the login window from start-up to the moment it gives way to the game window. Starting
 * with a channel number decides the first navigations, the visible controls and the title. Events
 * raised on the fake login browser then lead either to scripts written into its page or, for a
 * marked address, to a hand-over that cancels the navigation and passes the address to the game
 * browser. The shared launch state remembers the first blank page and the hand-over, and the later
 * handlers depend on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/client_fixture.h"

namespace {

using ::testing::ElementsAre;

// These strings are compared character for character with what the fake page receives, so a change
// of spacing or quoting in the scripts has to be made here too.
const char* const kLoading =
    "JavaScript: document.write('<p align=\"center\"><font "
    "color=\"#cccccc\">loading……</font></p>')";
const char* const kBackground = "JavaScript: document.body.style.backgroundColor='#0e0905';";
const char* const kNoScroll = "JavaScript: document.body.scroll='no';";

// What starting with one channel must produce.
struct CreateCase {
  std::int32_t channel;
  // Complete list for the login browser, in order, including the initial blank page.
  std::vector<std::string> navigations;
  bool testControlsShown;
  const char* title;
  std::size_t shortcuts;
};

class LoginCreateTest : public ClientTest, public ::testing::WithParamInterface<CreateCase> {};

// Whatever the channel, start-up ends in the same state: the first blank page is still awaited,
// nothing is handed over, and of the three windows just the login window is visible.
TEST_P(LoginCreateTest, SelectsTheChannel) {
  const CreateCase& c = GetParam();
  Start(c.channel);
  EXPECT_EQ(Launch().ChannelIndex, c.channel);
  EXPECT_EQ(login->Navigations(), c.navigations);
  EXPECT_EQ(Form1->Edit1.Visible(), c.testControlsShown);
  EXPECT_EQ(Form1->Button1.Visible(), c.testControlsShown);
  EXPECT_EQ(Launch().ChannelTitle, c.title);
  EXPECT_EQ(toolkit.shell.shortcuts.size(), c.shortcuts);
  EXPECT_TRUE(Launch().FirstBlankLoad);
  EXPECT_FALSE(Launch().HandedOver);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(Form2->Visible());
  EXPECT_FALSE(Form3->Visible());
}

// Channel 0 is the test mode, the one row with the address box and button, and it loads a second
// blank page. Channel 14 has an address and a title of its own. Channels 40 and 18 load nothing
// beyond the blank page and keep the test title; they differ in whether shortcuts are created.
INSTANTIATE_TEST_SUITE_P(
    Channels, LoginCreateTest,
    ::testing::Values(
        CreateCase{0, {"about:blank", "about:blank"}, true, "测试-VesharaWEB-", 2},
        CreateCase{
            14, {"about:blank", "http://op14.test/Vsa"}, false, "160RA网页游戏-VesharaWEB-", 2},
        CreateCase{40, {"about:blank"}, false, "测试-VesharaWEB-", 0},
        CreateCase{18, {"about:blank"}, false, "测试-VesharaWEB-", 2}));

TEST_F(ClientTest, TestModeLoadsTheTypedAddressUnchanged) {
  Start(0);
  EXPECT_EQ(Form1->Edit1.Text(), "http://op1.test/vshr/micro-client/");
  // The leading, inner and trailing spaces must all reach the browser; trimming or encoding them
  // would fail the comparison.
  Form1->Edit1.SetText("  http://example.test/ page ");
  Form1->Button1Click();
  EXPECT_EQ(login->Navigations().back(), "  http://example.test/ page ");
}

// The comparison is exact, so a fragment, other letter case or trailing space does not match. The
// first match writes three scripts and clears FirstBlankLoad; a second blank page finds the flag
// cleared and the count stays at 3.
TEST_F(ClientTest, OnlyTheExactBlankPageGetsTheLoadingLine) {
  Start();
  for (const char* other :
       {"about:blank#top", "ABOUT:BLANK", "about:blank ", "http://op14.test/Vsa"}) {
    login->RaiseNavigateComplete(other);
    EXPECT_TRUE(login->pageWrites.empty()) << other;
    EXPECT_TRUE(Launch().FirstBlankLoad) << other;
  }
  // A frame's blank page counts like the top document's.
  login->RaiseNavigateComplete("about:blank", /*topLevel=*/false);
  // The order counts as well: document.write on a finished page replaces the document, which would
  // discard body settings made before it.
  EXPECT_THAT(login->pageWrites, ElementsAre(kLoading, kBackground, kNoScroll));
  EXPECT_FALSE(Launch().FirstBlankLoad);

  login->RaiseNavigateComplete("about:blank");
  EXPECT_EQ(login->pageWrites.size(), 3U);
}

// Covers both gaps, a document without a window and then no document at all. Each must be passed
// over silently, without a script and without an error shown.
TEST_F(ClientTest, ScriptsNeedADocumentWithAWindow) {
  Start();
  login->page->hasWindow = false;
  login->RaiseNavigateComplete("about:blank");
  login->page.reset();
  login->RaiseDocumentComplete("http://op14.test/Vsa");
  EXPECT_TRUE(login->pageWrites.empty());
  EXPECT_TRUE(toolkit.errors.empty());
}

TEST_F(ClientTest, CompletedLoginPagesGetTheDarkBackground) {
  Start();
  // Moves the browser away so that its return to -3 proves the handler put it back in place.
  Form1->WebBrowser1.SetLeft(10);
  EXPECT_EQ(toolkit.forms.at(2)->prepared, 0);
  login->RaiseDocumentComplete("http://op14.test/Vsa", /*topLevel=*/false);
  EXPECT_THAT(login->pageWrites, ElementsAre(kBackground));
  EXPECT_EQ(Form1->WebBrowser1.Left(), -3);
  // and the game window gets ready to be shown
  EXPECT_EQ(toolkit.forms.at(2)->prepared, 1);
}

// Two separate reasons to skip are tested in turn. Busy is cleared before the hand-over, so the
// second event is skipped because of the hand-over alone. The browser still standing at 10 shows
// that neither event ran the handler's steps.
TEST_F(ClientTest, DocumentCompleteIsSkippedWhileBusyAndAfterHandOver) {
  Start();
  Form1->WebBrowser1.SetLeft(10);
  login->busy = true;
  login->RaiseDocumentComplete("http://op14.test/Vsa");
  login->busy = false;
  ASSERT_TRUE(login->RaiseBeforeNavigate("http://s1.game.test/?client=pc"));
  login->RaiseDocumentComplete("about:blank");
  EXPECT_TRUE(login->pageWrites.empty());
  EXPECT_EQ(Form1->WebBrowser1.Left(), 10);
  EXPECT_EQ(toolkit.forms.at(2)->prepared, 0);
}

struct MarkerCase {
  // Also the expected return value of RaiseBeforeNavigate, since a hand-over cancels the login
  // browser's own navigation.
  const char* url;
  bool handsOver;
};

class HandOverTest : public ClientTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(HandOverTest, FindsTheMarker) {
  Start();
  const std::string url = GetParam().url;
  const bool cancelled = login->RaiseBeforeNavigate(url);
  EXPECT_EQ(cancelled, GetParam().handsOver);
  EXPECT_EQ(Launch().HandedOver, GetParam().handsOver);
  EXPECT_EQ(Form2->Visible(), GetParam().handsOver);
  EXPECT_EQ(Form1->Visible(), !GetParam().handsOver);
  EXPECT_EQ(Form2->GameStarted(), GetParam().handsOver);
  // The hand-over releases the login window's picture; without one it must still be there.
  EXPECT_EQ(Form1->Image1.GetPicture().Empty(), GetParam().handsOver);
  if (GetParam().handsOver) {
    // The first two calls come from start-up. The hand-over then stops the login browser and sends
    // it to the blank page, while the game browser gets the address unaltered.
    EXPECT_THAT(login->calls, ElementsAre("Navigate about:blank", "Navigate http://op14.test/Vsa",
                                          "Stop", "Navigate about:blank"));
    EXPECT_EQ(game->Navigations().back(), url);
    EXPECT_EQ(Form2->Channel(), 14);
  } else {
    EXPECT_EQ(login->calls.size(), 2U);
    EXPECT_EQ(game->Navigations().back(), "about:blank");
  }
}

// The marker is plain text searched for in the whole address, with letter case respected. It
// therefore counts in the path and also when more characters follow, as in pcx9, but not with
// spaces around the equals sign. The row with non-ASCII characters shows that they do not disturb
// the search.
INSTANTIATE_TEST_SUITE_P(
    Addresses, HandOverTest,
    ::testing::Values(MarkerCase{"http://s12.game.test/play?client=pc&windowsize=max", true},
                      MarkerCase{"http://s12.game.test/play?a=1&client=pc&b=2", true},
                      MarkerCase{"http://s12.game.test/client=pc/play", true},
                      MarkerCase{"http://s12.game.test/play?client=pcx9", true},
                      MarkerCase{"http://s12.game.test/play?名=值&client=pc", true},
                      MarkerCase{"http://s12.game.test/play?CLIENT=PC", false},
                      MarkerCase{"http://s12.game.test/play?client=Pc", false},
                      MarkerCase{"http://s12.game.test/play?client = pc", false},
                      MarkerCase{"http://op14.test/Vsa", false}, MarkerCase{"about:blank", false}));

TEST_F(ClientTest, EveryMarkedNavigationHandsOverAgain) {
  Start();
  // With this set, the hand-over's own move to the blank page calls the handler again while it is
  // still running. The game's list below holds one entry per hand-over, so the nested call must
  // not start another.
  login->raiseBeforeNavigateOnNavigate = true;  // the blank page re-enters the handler
  ASSERT_TRUE(login->RaiseBeforeNavigate("http://s1.game.test/?client=pc"));
  // Hidden so that the second hand-over has to show the window again.
  Form2->Hide();
  ASSERT_TRUE(login->RaiseBeforeNavigate("http://s2.game.test/?client=pc&windowsize=max"));
  EXPECT_TRUE(Form2->Visible());
  EXPECT_THAT(game->Navigations(), ElementsAre("about:blank", "http://s1.game.test/?client=pc",
                                               "http://s2.game.test/?client=pc&windowsize=max"));
  EXPECT_TRUE(Form2->Maximized());
}

struct PlacementCase {
  ui::Rect workArea;
  const char* address;
  ui::Rect placed;  // as after showing the window, hiding the login window, then StartGame
  // Used by the rows that leave it out; rows for a smaller display give their own.
  ui::Rect screen{0, 0, 1920, 1080};
};

class HandOverPlacementTest : public ClientTest,
                              public ::testing::WithParamInterface<PlacementCase> {};

// The game request leaves before the window first shows; the window still ends where showing
// it first would have put it: centred on the screen, but inside the work area.
TEST_P(HandOverPlacementTest, TheGameWindowEndsWhereShowingItFirstPutsIt) {
  toolkit.workArea = GetParam().workArea;
  // Both rectangles must be in place before Start, because the window's size is worked out during
  // creation.
  toolkit.screen = GetParam().screen;
  Start();
  ASSERT_TRUE(login->RaiseBeforeNavigate(GetParam().address));
  EXPECT_EQ(Form2->BoundsRect(), GetParam().placed);
}

// The two addresses differ in the windowsize option alone, so a pair of rows with one work area
// isolates its effect.
constexpr const char* kFilling = "http://s1.game.test/?client=pc&windowsize=max";
constexpr const char* kRestored = "http://s1.game.test/?client=pc";

// Restored rows centre on the screen and are then pushed into the work area. With 1040 usable
// pixels the top is (1080 - 832) / 2 = 124, which fits. With 800, the height is 640 and the
// centred top 220 would end at 860, so it moves up to 160. With a 15-pixel panel at the top of a
// 540-pixel screen, the centred top of 7 moves down to 15.
INSTANTIATE_TEST_SUITE_P(
    TaskbarsAndAddresses, HandOverPlacementTest,
    ::testing::Values(
        PlacementCase{{0, 0, 1920, 1040}, kFilling, {0, 0, 1920, 1040}},
        PlacementCase{{0, 0, 1920, 1040}, kRestored, {192, 124, 1536, 832}},
        PlacementCase{{0, 40, 1920, 1040}, kFilling, {0, 40, 1920, 1040}},
        PlacementCase{{0, 40, 1920, 1040}, kRestored, {192, 124, 1536, 832}},
        PlacementCase{{60, 0, 1860, 1080}, kFilling, {60, 0, 1860, 1080}},
        PlacementCase{{60, 0, 1860, 1080}, kRestored, {216, 108, 1488, 864}},
        // 1920 x 1080 at twice the pixel density, panels at the bottom and top.
        PlacementCase{{0, 0, 960, 525}, kRestored, {80, 0, 800, 525}, {0, 0, 960, 540}},
        PlacementCase{{0, 15, 960, 525}, kRestored, {80, 15, 800, 525}, {0, 0, 960, 540}},
        PlacementCase{{0, 0, 960, 525}, kFilling, {0, 0, 960, 525}, {0, 0, 960, 540}},
        // A panel so tall that the centred window would reach under it.
        PlacementCase{{0, 0, 1920, 800}, kRestored, {192, 160, 1536, 640}}));

struct FilterCase {
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  bool control;
  // Chooses the target: the window inside the browser, or a panel of the login window.
  bool insidePage;
  bool handled;
};

class LoginFilterTest : public ClientTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LoginFilterTest, SwallowsCtrlNAndRightClicksInThePage) {
  Start();
  const FilterCase& c = GetParam();
  ui::Message msg{.hwnd = c.insidePage ? login->PageWindow() : Form1->Panel1.Handle(),
                  .message = c.message,
                  .wParam = c.wParam,
                  .lParam = c.lParam,
                  .modifiers = {.control = c.control}};
  EXPECT_EQ(app.ProcessMessage(msg), c.handled);
}

// The previous-state bit marks a key that was already down, so this is the auto-repeat of a held
// key. Ctrl+N has to be swallowed for repeats as well as for the first press.
constexpr std::intptr_t kRepeat = ui::kKeyPreviousStateBit | 1;

// Ctrl+N is stopped on the panel too, whereas right clicks are stopped inside the page alone.
// Releases of the key and of the right button pass, as do N without Ctrl and Ctrl with another
// letter.
INSTANTIATE_TEST_SUITE_P(
    Messages, LoginFilterTest,
    ::testing::Values(FilterCase{ui::kWmKeyDown, 'N', 1, true, false, true},
                      FilterCase{ui::kWmKeyDown, 'N', kRepeat, true, true, true},
                      FilterCase{ui::kWmKeyDown, 'N', 1, false, true, false},
                      FilterCase{ui::kWmKeyDown, 'M', 1, true, true, false},
                      FilterCase{ui::kWmKeyUp, 'N', ui::kKeyTransitionBit, true, true, false},
                      FilterCase{ui::kWmRButtonDown, 0, 0, false, true, true},
                      FilterCase{ui::kWmRButtonDblClk, 0, 0, false, true, true},
                      FilterCase{ui::kWmContextMenu, 0, 0, false, true, true},
                      FilterCase{ui::kWmNcRButtonDown, 0, 0, false, true, true},
                      FilterCase{ui::kWmNcRButtonDblClk, 0, 0, false, true, true},
                      FilterCase{ui::kWmRButtonUp, 0, 0, false, true, false},
                      FilterCase{ui::kWmRButtonDown, 0, 0, false, false, false},
                      FilterCase{ui::kWmLButtonDown, 0, 0, false, true, false}));

}  // namespace
