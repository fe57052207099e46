/*
 * Drives the game window as a user does, through its buttons, its popup menu, the tray icon and
 * close requests, and checks what reaches the fake toolkit. StartGame brings the window to one
 * known state; the helpers then click buttons or pick menu rows by caption. The tests cover
 * refreshing and resetting, hiding to the tray, the cache dialog, leaving with or without a
 * question, and how often the title bar forces a repaint.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "unit/client_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A running game, its page arrived, in a restored window at 192, 104, 1536 x 832.
class GameCommandsTest : public ClientTest {
 protected:
  void StartGame(std::int32_t channel = 14) {
    Start(channel);
    ASSERT_TRUE(login->RaiseBeforeNavigate("http://s1.game.test/?client=pc"));
    game->RaiseNavigateComplete("http://s1.game.test/?client=pc");
    Form2->SetWindowMode(WindowMode::Restore);
    // Cleared last, so that tests comparing the whole list see only what their own command causes.
    game->calls.clear();
  }
  fake::FakeForm& gameForm() { return *toolkit.forms.at(2); }
  fake::FakeTray& tray() { return *toolkit.trays.at(0); }
  // The last popup menu shown: its rows and where.
  const fake::ShownMenu& menu() { return toolkit.menus.back(); }
  // The doubles decode every skin to one pixel: the click area is the top-left pixel.
  void ClickButton(TGraphicControl1& button) {
    auto& panel = dynamic_cast<fake::FakeWidget&>(Form2->Panel3.Peer());
    // The mouse events go to Panel3 and not to the button, so the button's bounds supply the point
    // on the panel.
    const ui::Rect r = button.BoundsRect();
    panel.Mouse({.kind = ui::MouseEvent::Kind::Down, .x = r.left + 1, .y = r.top + 1});
    panel.Mouse({.kind = ui::MouseEvent::Kind::Up, .x = r.left + 1, .y = r.top + 1});
  }
  // The process ends only once every window, with its tray icon and browser, is gone.
  void ExpectTornDown() {
    // Requires a tray icon beforehand; otherwise an empty list after FinishExit would prove
    // nothing.
    EXPECT_THAT(toolkit.trays, ::testing::Not(IsEmpty()));
    toolkit.FinishExit();
    EXPECT_THAT(toolkit.trays, IsEmpty());
    EXPECT_EQ(app.MainForm(), nullptr);
  }
  // Opens the window menu with its button and picks the row with this caption.
  void ChooseFromWindowMenu(const std::string& caption) {
    ClickButton(Form2->GraphicControl14);
    // The click has just added this menu, so menu() is the right one. A row may carry its shortcut
    // after a tab, as in "刷新\tF5", which is why the caption is matched as a prefix.
    const auto& rows = menu().rows;
    const auto it =
        std::ranges::find_if(rows, [&](const auto& r) { return r.starts_with(caption); });
    // Returns from this helper only, before the end iterator could be used as a row; the calling
    // test goes on.
    ASSERT_NE(it, rows.end()) << caption;
    menu().chosen(static_cast<std::size_t>(it - rows.begin()));
  }
};

TEST_F(GameCommandsTest, TheWindowMenuOpensBelowTheButtonsWithItsShortcutTexts) {
  StartGame();
  EXPECT_EQ(Form2->GraphicControl13.ScreenOrigin(), (ui::Point{1655, 108}));
  ClickButton(Form2->GraphicControl14);
  ASSERT_EQ(toolkit.menus.size(), 1U);
  // The menu lies 150 to the left of GraphicControl13 and 20 below its top: 1655 - 150 = 1505 and
  // 108 + 20 = 128.
  EXPECT_EQ(menu().at, (ui::Point{1505, 128}));
  EXPECT_THAT(menu().rows,
              ElementsAre("刷新\tF5", "隐藏/显示\tF9", "清理缓存", "重置窗口", "退出"));
}

TEST_F(GameCommandsTest, RefreshAndResetFromTheMenu) {
  StartGame();
  ChooseFromWindowMenu("刷新");
  EXPECT_THAT(game->calls, ElementsAre("Refresh2"));
  // Resetting has to undo two different states: a window filling the work area here, and a
  // restored one that was moved and resized further down.
  Form2->SetWindowMode(WindowMode::FillWorkArea);
  ChooseFromWindowMenu("重置窗口");
  EXPECT_FALSE(Form2->Maximized());
  EXPECT_EQ(Form2->BoundsRect(), (ui::Rect{192, 104, 1536, 832}));
  Form2->SetBounds(0, 0, 900, 700);
  ChooseFromWindowMenu("重置窗口");
  EXPECT_EQ(Form2->BoundsRect(), (ui::Rect{192, 104, 1536, 832}));
}

TEST_F(GameCommandsTest, HiddenToTheTrayAndBroughtBackEveryWay) {
  StartGame();
  EXPECT_FALSE(tray().visible);
  ChooseFromWindowMenu("隐藏/显示");
  EXPECT_FALSE(Form2->Visible());
  EXPECT_TRUE(tray().visible);
  // The order gives the indices for Choose: 0 leaves the game, 1 brings the window back.
  EXPECT_THAT(tray().menu, ElementsAre("退出", "打开"));
  tray().Click();
  EXPECT_TRUE(Form2->Visible());
  EXPECT_FALSE(tray().visible);

  ClickButton(Form2->GraphicControl16);
  EXPECT_FALSE(Form2->Visible());
  EXPECT_TRUE(tray().visible);
  tray().Choose(1);  // "打开"
  EXPECT_TRUE(Form2->Visible());
  EXPECT_FALSE(tray().visible);
}

TEST_F(GameCommandsTest, WithoutANotificationAreaTheWindowIsOnlyMinimised) {
  StartGame();
  // Without an area to show the icon there would be nothing to click to get a hidden window back,
  // so it must stay visible and be minimised.
  tray().notificationArea = false;
  ClickButton(Form2->GraphicControl16);
  EXPECT_TRUE(Form2->Visible());
  EXPECT_FALSE(tray().visible);
  EXPECT_EQ(gameForm().minimized, 1);
}

TEST_F(GameCommandsTest, TheTrayMenuTakesTheChannelsCaptions) {
  StartGame(974);
  Form2->StartGame(974, Launch().ChannelTitle, "http://s1.game.test/?client=pc");
  ClickButton(Form2->GraphicControl16);
  // Channel 974 shows "打開" in traditional characters, where channel 14 has "打开".
  EXPECT_THAT(tray().menu, ElementsAre("退出", "打開"));
}

TEST_F(GameCommandsTest, TheCacheCleanerOpensModallyBesideTheWindow) {
  StartGame();
  // Runs while the dialog is open. Once it returns, the modal run ends, and the dialog is hidden
  // again by the last check.
  toolkit.whileModal = [&](ui::ApplicationObject&, ui::FormPeer& form) {
    EXPECT_EQ(&form, toolkit.forms.at(1));
    EXPECT_TRUE(Form3->Visible());
    // Measured from the game window at 192, 104 with a width of 1536: 1368 is 360 left of its
    // right edge at 1728, and 154 is 50 below its top.
    EXPECT_EQ(Form3->Left(), 1368);
    EXPECT_EQ(Form3->Top(), 154);
  };
  ChooseFromWindowMenu("清理缓存");
  EXPECT_EQ(toolkit.modalRuns.size(), 1U);
  EXPECT_FALSE(Form3->Visible());
}

// The first two fields are the input, the last two the expected outcome; answerYes has an effect
// only where the question is asked.
struct ExitCase {
  std::int32_t channel;
  bool answerYes;
  bool asked;
  bool exits;
};

enum class ExitBy { Button, Menu, CloseRequest };

class ExitTest : public GameCommandsTest,
                 public ::testing::WithParamInterface<std::tuple<ExitCase, ExitBy>> {};

// The exit button, the menu's exit and a close request from outside all behave alike.
TEST_P(ExitTest, AsksUnlessTheChannelSkipsTheQuestion) {
  const auto& [c, by] = GetParam();
  StartGame(c.channel);
  toolkit.answerYes = c.answerYes;
  switch (by) {
    case ExitBy::Button:
      ClickButton(Form2->GraphicControl11);
      break;
    case ExitBy::Menu:
      ChooseFromWindowMenu("退出");
      break;
    case ExitBy::CloseRequest:
      gameForm().RequestClose();
      break;
  }
  // An ASSERT, because the first question is read below and must exist.
  ASSERT_EQ(toolkit.questions.size(), c.asked ? 1U : 0U);
  if (c.asked) {
    EXPECT_EQ(toolkit.questions[0].owner, &gameForm());
    EXPECT_EQ(toolkit.questions[0].text, "游戏正在运行中，您确定要退出游戏？");
    EXPECT_EQ(toolkit.questions[0].title, "提示");
  }
  if (c.exits) {
    EXPECT_THAT(game->calls, ElementsAre("Stop"));
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(app.IsDestroying());
    EXPECT_THAT(toolkit.exitCodes, ElementsAre(0));
    ExpectTornDown();
  } else {
    // Answering no must leave everything as it was: the page is not stopped, and the window keeps
    // its place and size.
    EXPECT_THAT(game->calls, IsEmpty());
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->BoundsRect(), (ui::Rect{192, 104, 1536, 832}));
    EXPECT_THAT(toolkit.exitCodes, IsEmpty());
  }
}

// Four cases by three ways out make twelve runs. Channels 887 and 896 have "no" prepared as the
// answer, so leaving all the same shows that it was not consulted.
INSTANTIATE_TEST_SUITE_P(Channels, ExitTest,
                         ::testing::Combine(::testing::Values(ExitCase{14, false, true, false},
                                                              ExitCase{14, true, true, true},
                                                              ExitCase{887, false, false, true},
                                                              ExitCase{896, false, false, true}),
                                            ::testing::Values(ExitBy::Button, ExitBy::Menu,
                                                              ExitBy::CloseRequest)));

TEST_F(GameCommandsTest, TheTraysExitEndsAtOnceOnEveryChannel) {
  // Channel 14 asks for the other ways out, so an empty list of questions shows that the tray's
  // exit skips the question.
  StartGame();
  ClickButton(Form2->GraphicControl16);
  tray().Choose(0);  // "退出"
  EXPECT_THAT(toolkit.questions, IsEmpty());
  EXPECT_THAT(game->calls, ElementsAre("Stop"));
  EXPECT_THAT(toolkit.exitCodes, ElementsAre(0));
  ExpectTornDown();
}

TEST_F(GameCommandsTest, TitleBarPaintsForceAFullRepaintAtMostEveryHundredMilliseconds) {
  StartGame();
  auto& bar = dynamic_cast<fake::FakeWidget&>(Form2->Panel1.Peer());
  fake::FakeCanvas canvas;
  // Returns the running total of forced repaints, so each expectation builds on the ones before it
  // and their order matters.
  const auto updatesAt = [&](std::uint32_t tick) {
    toolkit.tickCount = tick;
    bar.Paint(canvas);
    return bar.updates;
  };
  EXPECT_EQ(updatesAt(50), 0) << "less than 100 ms after the start of the count";
  EXPECT_EQ(updatesAt(1000), 1);
  EXPECT_EQ(updatesAt(1000), 1) << "the nested paint";
  // 99 ms after the last forced repaint is still too soon; 1100 is exactly 100 ms after it and
  // counts.
  EXPECT_EQ(updatesAt(1099), 1);
  EXPECT_EQ(updatesAt(1100), 2);
  // The tick count wraps after 49.7 days.
  EXPECT_EQ(updatesAt(0xFFFFFFF0U), 3);
  // In 32-bit unsigned arithmetic 0x10 - 0xFFFFFFF0 is 0x20, or 32 ms, so nothing is forced; 0x60
  // gives 0x70, or 112 ms, and forces one. Comparing the ticks by size would fail across the wrap.
  EXPECT_EQ(updatesAt(0x00000010U), 3);
  EXPECT_EQ(updatesAt(0x00000060U), 4);
}

}  // namespace
