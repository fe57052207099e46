/*
 * Exercises the cache sweep on its own and then through the dialog that starts it. SweepTest runs
 * SweepUrlCache over a fake cache that logs its calls, so the order of enumeration and deletion
 * can be checked as well as what is left. CacheDialogTest presses the dialog's button in a started
 * client and checks the report lines, the busy cursor and how input that arrives during a sweep
 * waits until posted work runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cache/url_cache_sweep.h"
#include "unit/client_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SweepTest : public ::testing::Test {
 protected:
  bool Sweep() {
    // The session lasts for one sweep, while the entries and the call log stay in the fixture's
    // cache for the checks afterwards.
    fake::UrlCacheSession session(cache);
    return SweepUrlCache(session);
  }
  fake::FakeUrlCache cache;
};

TEST_F(SweepTest, DeletesEverythingButCookiesEachBeforeAskingForTheNext) {
  cache.entries = {{"http://a.test/1.js", false},
                   {"Cookie:player@a.test/", true},
                   {"http://b.test/2.png", false},
                   {"Cookie:player@b.test/", true}};
  EXPECT_TRUE(Sweep());
  EXPECT_THAT(cache.Urls(), ElementsAre("Cookie:player@a.test/", "Cookie:player@b.test/"));
  // Four entries take five calls to Next: a cookie is passed over without a Delete, and the last
  // Next finds the end.
  EXPECT_THAT(cache.calls, ElementsAre("Next", "Delete http://a.test/1.js", "Next", "Next",
                                       "Delete http://b.test/2.png", "Next", "Next"));
}

TEST_F(SweepTest, AnEmptyCacheEndsAtOnce) {
  EXPECT_TRUE(Sweep());
  EXPECT_THAT(cache.calls, ElementsAre("Next"));
}

TEST_F(SweepTest, AnEnumerationErrorStopsTheSweepAndIsReported) {
  cache.entries = {{"http://a.test/1", false}, {"http://a.test/2", false}};
  // One entry is handed out and deleted before the enumeration fails, so the second one stays.
  cache.failAfter = 1;
  EXPECT_FALSE(Sweep());
  EXPECT_THAT(cache.Urls(), ElementsAre("http://a.test/2"));
}

TEST_F(SweepTest, AFailedDeletionDoesNotStopTheSweep) {
  cache.entries = {{"http://a.test/locked", false}, {"http://a.test/free", false}};
  cache.undeletable = {"http://a.test/locked"};
  // The result tells whether the enumeration reached its end, not whether each deletion worked, so
  // a locked entry still gives true.
  EXPECT_TRUE(Sweep());
  EXPECT_THAT(cache.Urls(), ElementsAre("http://a.test/locked"));
}

// The dialog as the game window's menu opens it.
class CacheDialogTest : public ClientTest {
 protected:
  void SetUp() override {
    Start();
    toolkit.urlCache.entries = {{"http://s1.game.test/game.js", false},
                                {"Cookie:player@game.test/", true}};
  }
  // Index 1 is the peer of Form3 and index 2 that of the game window, so this depends on the order
  // in which the windows are created.
  fake::FakeForm& dialog() { return *toolkit.forms.at(1); }
  std::vector<std::string> Report() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < Form3->ListBox1.ItemCount(); ++i) {
      lines.push_back(Form3->ListBox1.Item(i));
    }
    return lines;
  }
  void Press() { dynamic_cast<fake::FakeWidget&>(Form3->Button1.Peer()).Click(); }
};

TEST_F(CacheDialogTest, AsItStartsOnlyTheFlashLineIsReportedAndNothingIsDeleted) {
  EXPECT_EQ(Form3->Caption(), "清理缓存");
  EXPECT_EQ(Form3->BoundsRect(), (ui::Rect{0, 0, 337, 272}));
  EXPECT_FALSE(Form3->CheckBox1.Checked());
  EXPECT_TRUE(Form3->CheckBox2.Checked());
  Press();
  EXPECT_THAT(Report(), ElementsAre("Flash缓存清理成功！"));
  EXPECT_THAT(toolkit.urlCache.calls, IsEmpty());
  EXPECT_THAT(dialog().busyCursor, ElementsAre(true, false));
}

TEST_F(CacheDialogTest, BothBoxesSweepFirstAndLinesAccumulate) {
  Form3->CheckBox1.SetChecked(true);
  Press();
  Press();
  // The list is not emptied between presses: two presses with two lines each give four, the
  // browser line ahead of the Flash line each time.
  EXPECT_THAT(Report(), ElementsAre("浏览器缓存清理成功！", "Flash缓存清理成功！",
                                    "浏览器缓存清理成功！", "Flash缓存清理成功！"));
  EXPECT_THAT(toolkit.urlCache.Urls(), ElementsAre("Cookie:player@game.test/"));
}

TEST_F(CacheDialogTest, NoBoxChangesNothingButTheCursor) {
  Form3->CheckBox2.SetChecked(false);
  Press();
  EXPECT_THAT(Report(), IsEmpty());
  EXPECT_THAT(toolkit.urlCache.calls, IsEmpty());
  EXPECT_THAT(dialog().busyCursor, ElementsAre(true, false));
}

// Input made while the sweep waits for the browser engine acts once, in its order, after the
// sweep has returned to the loop, as after a blocked thread: nothing runs inside the sweep.
TEST_F(CacheDialogTest, InputMadeDuringTheSweepActsOnceAfterIt) {
  // This navigation starts the game. Its own browser calls are then cleared, so that what the key
  // causes can be told apart.
  ASSERT_TRUE(login->RaiseBeforeNavigate("http://s1.game.test/?client=pc"));
  game->calls.clear();
  Form3->CheckBox1.SetChecked(true);
  Form2->TrayIcon1.SetVisible(true);
  toolkit.urlCache.whileDeleting = [&] {
    // A key reaches the filter as the backend hands it on.
    ui::Message f5{.hwnd = game->PageWindow(), .message = ui::kWmKeyDown, .wParam = ui::kVkF5};
    app.WhenInputAllowed([&, f5]() mutable { app.ProcessMessage(f5); });
    dialog().RequestClose();
    toolkit.trays.at(0)->Choose(0);  // "退出"
  };
  Form3->Show();
  Press();
  // The sweep has finished and reported, yet the key, the close request and the exit have had no
  // effect so far.
  EXPECT_THAT(Report(), ElementsAre("浏览器缓存清理成功！", "Flash缓存清理成功！"));
  EXPECT_THAT(game->calls, IsEmpty());
  EXPECT_TRUE(Form3->Visible());
  EXPECT_THAT(toolkit.exitCodes, IsEmpty());

  toolkit.RunPosted();
  // The page was not reported as complete in this test, and F5 shows up as a navigation to the
  // start address instead of a Refresh2.
  EXPECT_THAT(game->Navigations(), ElementsAre("http://s1.game.test/?client=pc"));
  EXPECT_FALSE(Form3->Visible());
  EXPECT_THAT(toolkit.exitCodes, ElementsAre(0));
  // A second run of the posted work finds nothing left to do, so the reload is not repeated.
  toolkit.RunPosted();
  EXPECT_THAT(game->Navigations(), ElementsAre("http://s1.game.test/?client=pc"));
}

TEST_F(CacheDialogTest, ASweepCutShortIsReportedAsAFailure) {
  Form3->CheckBox1.SetChecked(true);
  Form3->CheckBox2.SetChecked(false);
  // With 0 the enumeration fails before it hands out an entry.
  toolkit.urlCache.failAfter = 0;
  Press();
  EXPECT_THAT(Report(), ElementsAre("浏览器缓存清理失败！"));
}

// The boxes right to left, then the button and the list; the first has the focus whenever the
// game window's menu opens the dialog.
TEST_F(CacheDialogTest, TheKeyboardGoesThroughTheControlsInTheirTabOrder) {
  EXPECT_THAT(dialog().tabOrder, ElementsAre(Form3->CheckBox2.Handle(), Form3->CheckBox1.Handle(),
                                             Form3->Button1.Handle(), Form3->ListBox1.Handle()));
  std::vector<ui::WindowHandle> focusedOnOpen;
  toolkit.whileModal = [&](ui::ApplicationObject&, ui::FormPeer&) {
    focusedOnOpen.push_back(toolkit.focused);
    // Focus is moved off the first box before closing, so the second opening shows that it is set
    // anew and not merely left where it was.
    toolkit.focused = Form3->ListBox1.Handle();
    Form3->Close();
  };
  Form2->N3Click();
  Form2->N3Click();
  EXPECT_THAT(focusedOnOpen, ElementsAre(Form3->CheckBox2.Handle(), Form3->CheckBox2.Handle()));
}

}  // namespace
