/*
 * Feeds hand-built window messages to the application's message hook and checks what it reports as
 * handled and which calls the fake game browser recorded. The fixture first drives a hand-over
 * from the login browser, because the game window's keys have no effect before a game has started.
 * Tests then send messages through one helper that combines a target window with the modifier keys
 * held at that moment. Browser calls pile up in a shared list in the order they happen, so a test
 * that looks at a later phase clears the list first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/client_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The window a message is addressed to. CacheDialog belongs to a different form, so it stands for
// keys that arrive while the game window itself does not have them.
enum class Target { Page, TitleBar, CacheDialog };

// One row of the decision table: a message, where it goes, the keys held with it, and the two
// outcomes that are checked.
struct GameFilterCase {
  const char* name;
  std::uint32_t message;
  std::uintptr_t wParam;
  Target target;
  ui::KeyModifiers held;
  // Expected result of ProcessMessage; true means the message goes no further.
  bool handled;
  // True when the message must cause exactly one Refresh2 call on the game browser.
  bool reloads;
};

class GameFilterTest : public ClientTest {
 protected:
  // The order matters: the marked address starts the game, the completion event settles its page,
  // and clearing the calls last removes the hand-over's own navigation, so tests can compare the
  // whole list with just what their messages caused. If the hand-over fails, the fatal assertion
  // keeps the test body from running.
  void SetUp() override {
    Start();
    ASSERT_TRUE(login->RaiseBeforeNavigate("http://s1.game.test/?client=pc"));
    game->RaiseNavigateComplete("http://s1.game.test/?client=pc");
    game->calls.clear();
  }
  ui::WindowHandle HandleOf(Target target) const {
    switch (target) {
      case Target::Page:
        return game->PageWindow();
      case Target::TitleBar:
        return Form2->Panel1.Handle();
      case Target::CacheDialog:
        return Form3->Handle();
    }
    // Reached only by a value outside the enumerators, since each of them returns inside the
    // switch.
    return 0;
  }
  bool Filter(std::uint32_t message, std::uintptr_t wParam, Target target) {
    // A key release carries the transition bit. Everything else gets 1, which for a key press is a
    // repeat count of one.
    const std::intptr_t lParam = message == ui::kWmKeyUp ? ui::kKeyTransitionBit : 1;
    ui::Message msg{.hwnd = HandleOf(target),
                    .message = message,
                    .wParam = wParam,
                    .lParam = lParam,
                    .modifiers = held};
    return app.ProcessMessage(msg);
  }
  // Filter copies this into each message it builds, so a change holds for all later calls in the
  // same test; it has to be set before the call it is meant for.
  ui::KeyModifiers held;  // while the messages were queued
};

// Kept apart from its base so that the plain TEST_F tests below can share the set-up without
// needing a parameter.
class GameFilterTableTest : public GameFilterTest,
                            public ::testing::WithParamInterface<GameFilterCase> {};

TEST_P(GameFilterTableTest, DecidesWhatIsDispatched) {
  const GameFilterCase& c = GetParam();
  held = c.held;
  EXPECT_EQ(Filter(c.message, c.wParam, c.target), c.handled);
  // Comparing with 1 rather than testing for presence means that a key reloading the page twice
  // fails the rows that expect a reload.
  const bool reloaded = std::ranges::count(game->calls, "Refresh2") == 1;
  EXPECT_EQ(reloaded, c.reloads);
  // A press of F9 hides the window, so this line is what gives the F9Released row its meaning: the
  // release must not hide it as well.
  EXPECT_TRUE(Form2->Visible());
}

// Virtual key codes of letters equal their upper-case character codes, so 'A' is 65, the number
// that shows up later in "TranslateKey 65".
constexpr int kKeyA = 'A';
constexpr int kKeyN = 'N';
constexpr ui::KeyModifiers kNone;
constexpr ui::KeyModifiers kCtrl{.control = true};
constexpr ui::KeyModifiers kShift{.shift = true};

// Rows come in contrasting pairs. Ctrl+N is swallowed on the page and on the title bar, but N
// alone on the title bar passes. F5 reloads whatever the target or modifier, yet neither its
// release nor its system-key form does. Right-button presses are swallowed over the page and pass
// on the title bar, while the release passes even over the page. The generator turns the name
// field into the test name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Messages, GameFilterTableTest,
    ::testing::Values(
        GameFilterCase{"CtrlNInPage", ui::kWmKeyDown, kKeyN, Target::Page, kCtrl, true, false},
        GameFilterCase{"CtrlNOnTitleBar", ui::kWmKeyDown, kKeyN, Target::TitleBar, kCtrl, true,
                       false},
        GameFilterCase{"NOnTitleBar", ui::kWmKeyDown, kKeyN, Target::TitleBar, kNone, false, false},
        GameFilterCase{"KeyTakenByThePage", ui::kWmKeyDown, kKeyA, Target::Page, kNone, true,
                       false},
        GameFilterCase{"EnterInPage", ui::kWmKeyDown, ui::kVkReturn, Target::Page, kNone, false,
                       false},
        GameFilterCase{"EscapeInPage", ui::kWmKeyDown, ui::kVkEscape, Target::Page, kNone, false,
                       false},
        GameFilterCase{"CtrlEnterInPage", ui::kWmKeyDown, ui::kVkReturn, Target::Page, kCtrl, false,
                       false},
        GameFilterCase{"F5InPage", ui::kWmKeyDown, ui::kVkF5, Target::Page, kNone, true, true},
        GameFilterCase{"ShiftF5OnTitleBar", ui::kWmKeyDown, ui::kVkF5, Target::TitleBar, kShift,
                       true, true},
        GameFilterCase{"CtrlF5InCacheDialog", ui::kWmKeyDown, ui::kVkF5, Target::CacheDialog, kCtrl,
                       true, true},
        GameFilterCase{"F5Released", ui::kWmKeyUp, ui::kVkF5, Target::Page, kNone, false, false},
        GameFilterCase{"F9Released", ui::kWmKeyUp, ui::kVkF9, Target::TitleBar, kNone, false,
                       false},
        GameFilterCase{"CtrlNReleased", ui::kWmKeyUp, kKeyN, Target::Page, kCtrl, false, false},
        GameFilterCase{"SysKeyInPage", ui::kWmSysKeyDown, ui::kVkF5, Target::Page, kNone, false,
                       false},
        GameFilterCase{"RightPressInPage", ui::kWmRButtonDown, 0, Target::Page, kNone, true, false},
        GameFilterCase{"RightDoubleInPage", ui::kWmRButtonDblClk, 0, Target::Page, kNone, true,
                       false},
        GameFilterCase{"ContextMenuInPage", ui::kWmContextMenu, 0, Target::Page, kNone, true,
                       false},
        GameFilterCase{"NcRightPressInPage", ui::kWmNcRButtonDown, 0, Target::Page, kNone, true,
                       false},
        GameFilterCase{"NcRightDoubleInPage", ui::kWmNcRButtonDblClk, 0, Target::Page, kNone, true,
                       false},
        GameFilterCase{"RightReleaseInPage", ui::kWmRButtonUp, 0, Target::Page, kNone, false,
                       false},
        GameFilterCase{"RightPressOnTitleBar", ui::kWmRButtonDown, 0, Target::TitleBar, kNone,
                       false, false},
        GameFilterCase{"LeftPressInPage", ui::kWmLButtonDown, 0, Target::Page, kNone, false,
                       false}),
    [](const auto& param) { return std::string(param.param.name); });

// Window and tray icon are always opposite: the first press hides the one and shows the other, the
// second press swaps them back.
TEST_F(GameFilterTest, F9HidesToTheTrayAndBringsTheWindowBack) {
  fake::FakeTray& tray = *toolkit.trays.at(0);
  EXPECT_TRUE(Filter(ui::kWmKeyDown, ui::kVkF9, Target::Page));
  EXPECT_FALSE(Form2->Visible());
  EXPECT_TRUE(tray.visible);
  // The key now reaches the process through another window.
  EXPECT_TRUE(Filter(ui::kWmKeyDown, ui::kVkF9, Target::CacheDialog));
  EXPECT_TRUE(Form2->Visible());
  EXPECT_FALSE(tray.visible);
}

// The engine makes the window cover its monitor, which the browser then fills without its
// overhang and the title bar; F9 and a further hand-over end the page's fullscreen first.
TEST_F(GameFilterTest, APagesFullScreenTakesTheWholeWindowUntilF9OrAHandOverEndsIt) {
  Form2->SetWindowMode(WindowMode::Restore);
  game->RaiseFullScreen(true);
  // The test plays the engine's part here. With the title bar gone the browser gets exactly 1920 x
  // 1080; in the normal layout the same window would give it -3, -3, 1926 x 1056.
  Form2->SetBounds(0, 0, 1920, 1080);
  EXPECT_FALSE(Form2->Panel1.Visible());
  EXPECT_EQ(Form2->WebBrowser1.BoundsRect(), (ui::Rect{0, 0, 1920, 1080}));
  EXPECT_TRUE(Filter(ui::kWmKeyDown, ui::kVkF9, Target::Page));
  EXPECT_THAT(game->calls, ElementsAre("ExitFullScreen"));
  EXPECT_FALSE(Form2->Visible());

  // Raising the end of fullscreen and restoring the bounds is again left to the test, as the
  // engine's reply to ExitFullScreen. The browser returns to 1536 + 6 by 832 - 30 + 6.
  game->RaiseFullScreen(false);
  Form2->SetBounds(192, 104, 1536, 832);
  EXPECT_TRUE(Form2->Panel1.Visible());
  EXPECT_EQ(Form2->WebBrowser1.BoundsRect(), (ui::Rect{-3, -3, 1542, 808}));
  EXPECT_FALSE(Form2->Maximized());
  EXPECT_TRUE(Filter(ui::kWmKeyDown, ui::kVkF9, Target::CacheDialog));
  // The list was not cleared, so the single entry is still the one from the first F9; the second
  // press added nothing.
  EXPECT_THAT(game->calls, ElementsAre("ExitFullScreen")) << "not in fullscreen";

  game->RaiseFullScreen(true);
  // Drops the earlier ExitFullScreen, so that the next check proves a new one, placed before the
  // navigation.
  game->calls.clear();
  ASSERT_TRUE(login->RaiseBeforeNavigate("http://s2.game.test/?client=pc"));
  EXPECT_THAT(game->calls,
              ElementsAre("ExitFullScreen", "Navigate http://s2.game.test/?client=pc"));
}

// Uses the base fixture, which performs no hand-over, and calls the handler directly. The window
// is shown by hand first, because hiding an already hidden window could not be noticed.
TEST_F(ClientTest, F9ChangesNothingUntilTheGameStarts) {
  Start();
  Form2->Show();
  bool handled = false;
  ui::Message msg{.hwnd = Form2->Handle(), .message = ui::kWmKeyDown, .wParam = ui::kVkF9};
  Form2->AEMessage(msg, handled);
  EXPECT_FALSE(handled);
  EXPECT_TRUE(Form2->Visible());
  EXPECT_FALSE(toolkit.trays.at(0)->visible);
}

// Follows the query count. The first A asks and gets nothing (1), the second comes while busy and
// does not ask (still 1), the third asks and succeeds (2). The keys after that leave the count at
// 2, so the object obtained is kept. Of the keys sent once it is held, just A and the page's Tab
// are passed on; the arrows, Backspace, F9, Ctrl+N and the title bar's Tab leave no TranslateKey
// behind.
TEST_F(GameFilterTest, TheInPlaceObjectIsAskedForUntilYieldedThenGetsTheBrowsersKeys) {
  game->yieldsInPlaceObject = false;
  Filter(ui::kWmKeyDown, kKeyA, Target::Page);
  EXPECT_EQ(game->inPlaceObjectQueries, 1);
  game->yieldsInPlaceObject = true;
  game->busy = true;
  Filter(ui::kWmKeyDown, kKeyA, Target::Page);
  EXPECT_EQ(game->inPlaceObjectQueries, 1) << "not while the page is loading";
  game->busy = false;
  Filter(ui::kWmKeyDown, kKeyA, Target::Page);
  Filter(ui::kWmKeyDown, ui::kVkLeft, Target::Page);
  Filter(ui::kWmKeyDown, ui::kVkBack, Target::Page);
  Filter(ui::kWmKeyDown, ui::kVkRight, Target::Page);
  Filter(ui::kWmKeyDown, ui::kVkF5, Target::Page);
  Filter(ui::kWmKeyDown, ui::kVkF9, Target::Page);
  // Ctrl stays held to the end, so the two Tab presses below differ in their target alone.
  held.control = true;
  Filter(ui::kWmKeyDown, kKeyN, Target::Page);
  Filter(ui::kWmKeyDown, ui::kVkTab, Target::Page);
  Filter(ui::kWmKeyDown, ui::kVkTab, Target::TitleBar);
  EXPECT_EQ(game->inPlaceObjectQueries, 2);
  // F5 reloads through the window alone.
  EXPECT_THAT(game->calls, ElementsAre("TranslateKey 65", "Refresh2", "TranslateKey 9"));
}

// Sends the same message that the KeyTakenByThePage row expects to be handled. The zero query
// count shows that the browser's refusal is noticed before the in-place object is asked for.
TEST_F(GameFilterTest, KeysTheBrowserDoesNotTakeAreLeftAlone) {
  game->takesKeys = false;
  EXPECT_FALSE(Filter(ui::kWmKeyDown, kKeyA, Target::Page));
  EXPECT_EQ(game->inPlaceObjectQueries, 0);
  EXPECT_THAT(game->calls, IsEmpty());
}

}  // namespace
