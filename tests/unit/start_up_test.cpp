/*
 * Runs the whole client against a fake toolkit to pin down the order of window creation, what
 * closing a window does, how start-up failures are reported and when shortcuts are made. A test
 * sets its hooks on the toolkit first and then calls Run, which calls them back in place of the
 * message loop, of an error box or just before a widget or browser is made. Checks on live windows
 * therefore sit inside the hooks.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/client.h"
#include "unit/client_fixture.h"

namespace {

class StartUpTest : public ::testing::Test {
 protected:
  fake::FakeToolkit toolkit;
  ui::ApplicationObject app{toolkit};
  BuildSettings build = TestBuild(14);
  Client client{app, build};
};

TEST_F(StartUpTest, CreatesTheWindowsInOrderAndEndsWithZero) {
  // Without this flag the test would pass even if the loop hook, and the checks in it, never ran.
  bool ran = false;
  toolkit.whileRunning = [&](ui::ApplicationObject& a) {
    ran = true;
    // Guards the indexing below; a failure leaves only this lambda, not the test.
    ASSERT_EQ(toolkit.forms.size(), 3U);
    EXPECT_EQ(a.MainForm(), client.Form1);
    EXPECT_TRUE(a.MainFormOnTaskBar);
    EXPECT_TRUE(toolkit.forms[0]->visible());
    EXPECT_FALSE(toolkit.forms[1]->visible());
    EXPECT_FALSE(toolkit.forms[2]->visible());
    EXPECT_EQ(toolkit.forms[1]->Text(), "清理缓存");
  };
  EXPECT_EQ(client.Run(), 0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(toolkit.initialized, 1);
  EXPECT_TRUE(toolkit.errors.empty());
}

TEST_F(StartUpTest, ClosingTheLoginWindowEndsTheApplication) {
  toolkit.whileRunning = [&](ui::ApplicationObject& a) {
    toolkit.forms[0]->RequestClose();
    EXPECT_TRUE(a.Terminated());
  };
  EXPECT_EQ(client.Run(), 0);
  EXPECT_EQ(toolkit.quits, 1);
  EXPECT_FALSE(client.Form2->Visible());
}

TEST_F(StartUpTest, ClosingAnotherWindowOnlyHidesIt) {
  toolkit.whileRunning = [&](ui::ApplicationObject& a) {
    // The window starts hidden, so it has to be shown first for the close to have something to
    // hide.
    client.Form3->Show();
    toolkit.forms[1]->RequestClose();
    EXPECT_FALSE(client.Form3->Visible());
    EXPECT_FALSE(a.Terminated());
  };
  client.Run();
  EXPECT_EQ(toolkit.quits, 0);
}

TEST_F(StartUpTest, AFailureWhileCreatingTheLoginWindowIsShownOnce) {
  toolkit.beforeCreateWidget = [](ui::WidgetKind) { throw std::runtime_error("no panel"); };
  toolkit.whileRunning = [](ui::ApplicationObject&) { FAIL() << "the loop must not run"; };
  EXPECT_EQ(client.Run(), 0);
  EXPECT_EQ(toolkit.errors, std::vector<std::string>{"no panel"});
  // The login form itself exists before its first widget fails, and no later window is attempted.
  EXPECT_EQ(toolkit.forms.size(), 1U);
}

TEST_F(StartUpTest, AnyOtherFailureIsShownWithAnEmptyMessage) {
  // An int carries no what() text, so the error is still reported but with nothing in it.
  toolkit.beforeCreateWidget = [](ui::WidgetKind) { throw 42; };
  EXPECT_EQ(client.Run(), 0);
  EXPECT_EQ(toolkit.errors, std::vector<std::string>{""});
}

// The login window is up and its page goes on loading while the error of a later window is
// shown: none of its handlers may reach the windows that are missing.
TEST_F(StartUpTest, AFailureAfterTheLoginWindowIsShownWithNothingActingMeanwhile) {
  int browsersBuilt = 0;
  toolkit.beforeCreateBrowser = [&] {
    // The first browser belongs to the login window, so failing on the second leaves that window
    // complete and the game window unbuilt.
    if (++browsersBuilt == 2) throw std::runtime_error("no game browser");
  };
  toolkit.whileShowingError = [&] {
    fake::FakeBrowser& login = *toolkit.browsers.at(0);
    login.RaiseNavigateComplete("about:blank");
    login.RaiseDocumentComplete("http://login14.vesharaweb.test/");
    login.RaiseProcessGone();
    // With all windows present this address would start the hand-over to the game window.
    EXPECT_FALSE(login.RaiseBeforeNavigate("http://s1.game.test/?client=pc"));
    ui::Message f5{.message = ui::kWmKeyDown, .wParam = ui::kVkF5, .lParam = 1};
    EXPECT_FALSE(app.ProcessMessage(f5));
  };
  toolkit.whileRunning = [](ui::ApplicationObject&) { FAIL() << "the loop must not run"; };
  EXPECT_EQ(client.Run(), 0);
  EXPECT_EQ(toolkit.errors, std::vector<std::string>{"no game browser"});
  EXPECT_EQ(client.Form2, nullptr);
  // Start-up itself accounts for both navigations; reloading after the lost process would have
  // added a third.
  EXPECT_EQ(toolkit.browsers.at(0)->Navigations().size(), 2U);
}

TEST_F(StartUpTest, ShortcutsAreSkippedWhenStartedFromTheDesktop) {
  toolkit.shell.moduleFileName = "/home/player/Desktop/vesharaweb";
  client.Run();
  EXPECT_TRUE(toolkit.shell.shortcuts.empty());

  fake::FakeToolkit other;
  // Differs from the path above only in the case of one letter, which is enough for both shortcuts
  // to be made.
  other.shell.moduleFileName = "/home/player/desktop/vesharaweb";
  ui::ApplicationObject second(other);
  Client(second, build).Run();
  EXPECT_EQ(other.shell.shortcuts,
            (std::vector<std::string>{
                "/home/player/Desktop/【VesharaWEB】极速登录器 -> /home/player/desktop/vesharaweb",
                "/home/player/.local/share/applications/【VesharaWEB】极速登录器 -> "
                "/home/player/desktop/vesharaweb"}));
}

}  // namespace

namespace {

TEST_F(StartUpTest, NothingReachesTheWindowsOnceTheApplicationIsBeingDestroyed) {
  toolkit.whileRunning = [&](ui::ApplicationObject& a) {
    // The windows still exist here, so it is the application's state alone that must stop the key,
    // the hand-over and the launch.
    a.Destroying();
    ui::Message ctrlN{
        .message = ui::kWmKeyDown, .wParam = 'N', .lParam = 1, .modifiers = {.control = true}};
    EXPECT_FALSE(a.ProcessMessage(ctrlN));
    EXPECT_FALSE(toolkit.browsers[0]->RaiseBeforeNavigate("http://s1.game.test/?client=pc"));
    EXPECT_FALSE(client.Form1->Launch().HandedOver);
  };
  client.Run();
}

}  // namespace
