/*
 * Runs the application's message loop on real windows to check what the OnMessage filter receives,
 * what it can discard, and how start-up begins and ends. The filter tests queue their messages
 * with PostMessageW before calling app.Run, so a single thread feeds and then drains the queue,
 * and a WM_CLOSE for the main form comes last to let the loop return. The start-up tests build
 * their own toolkit, application and client instead, and use the toolkit's beforeLoop hook to look
 * at the windows or to learn whether the loop was reached.
 */
#include <algorithm>
#include <vector>

#include "app/client.h"
#include "cache/clean_cache.h"
#include "game/game_form.h"
#include "login/enter_form.h"
#include "support/fake_connection_point.h"
#include "support/pump.h"
#include "support/win32_fixture.h"

namespace {

using win32_test::LoopDeadline;
using win32_test::WindowOf;

class MessageLoopTest : public win32_test::Win32Test {};

TEST_F(MessageLoopTest, TheFilterSeesEveryQueuedMessageFirstAndCanDiscardIt) {
  ui::Form* main = nullptr;
  ui::Form* other = nullptr;
  app.CreateForm(main);
  app.CreateForm(other);
  main->Show();
  other->Show();
  std::vector<ui::Message> seen;
  app.OnMessage = [&](ui::Message& msg, bool& handled) {
    // Showing the forms can bring other messages through the loop, so only the two kinds posted
    // below are recorded; the rest pass with handled untouched.
    if (msg.message != WM_CLOSE && msg.message != WM_APP) return;
    seen.push_back(msg);
    // For the three posted messages this gives false, true, false: WM_APP goes through, the other
    // form's close is dropped, and the main form's close is dispatched.
    handled = msg.hwnd == other->Handle() && msg.message == WM_CLOSE;
  };
  PostMessageW(WindowOf(*other), WM_APP, 7, -5);
  PostMessageW(WindowOf(*other), WM_CLOSE, 0, 0);
  // Posted last because the queue keeps its order: the loop may end only after the filter has seen
  // the two messages before it.
  PostMessageW(WindowOf(*main), WM_CLOSE, 0, 0);

  const LoopDeadline deadline(10000);
  app.Run();
  ASSERT_FALSE(deadline.Expired()) << "closing the main form must end the loop";
  ASSERT_EQ(seen.size(), 3U);
  EXPECT_EQ(seen[0].hwnd, other->Handle());
  EXPECT_EQ(seen[0].message, UINT{WM_APP});
  EXPECT_EQ(seen[0].wParam, 7U);
  EXPECT_EQ(seen[0].lParam, -5);
  EXPECT_TRUE(IsWindowVisible(WindowOf(*other))) << "the discarded close never reached it";
  EXPECT_EQ(seen[2].hwnd, main->Handle());
  EXPECT_FALSE(IsWindowVisible(WindowOf(*main)));
  EXPECT_TRUE(app.Terminated());
}

// The filter reads the modifier keys from the message: the state the system keeps for the
// message just retrieved.
TEST_F(MessageLoopTest, KeyMessagesCarryTheModifierKeysHeldForThem) {
  ui::Form* main = nullptr;
  app.CreateForm(main);
  main->Show();
  std::vector<ui::KeyModifiers> seen;
  app.OnMessage = [&](ui::Message& msg, bool& /*handled*/) {
    if (msg.message == WM_KEYDOWN) seen.push_back(msg.modifiers);
  };
  BYTE keys[256] = {};
  // A posted WM_KEYDOWN carries no modifiers, so the thread's key table is changed instead. It
  // starts from the current state to leave the other keys alone; the high bit, 0x80, marks a key
  // as down.
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  keys[VK_MENU] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(WindowOf(*main), WM_KEYDOWN, 'N', 1);
  PostMessageW(WindowOf(*main), WM_CLOSE, 0, 0);

  const LoopDeadline deadline(10000);
  app.Run();
  // Released before the ASSERT, which returns from the test on failure and would leave Ctrl and
  // Alt held for later tests on this thread.
  keys[VK_CONTROL] = 0;
  keys[VK_MENU] = 0;
  SetKeyboardState(keys);
  ASSERT_FALSE(deadline.Expired());
  EXPECT_EQ(seen, (std::vector<ui::KeyModifiers>{{.control = true, .alt = true}}));
}

// The top-level windows created on this thread, in order.
std::vector<HWND>* created = nullptr;

// The system calls this while a window is being created, with its handle in wParam. A null
// hwndParent leaves out child windows and owned ones. The hook has no context argument, hence the
// global list, and passes the call on because a nonzero result would stop the creation.
LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND &&
      reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent == nullptr) {
    created->push_back(reinterpret_cast<HWND>(wParam));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A window that was not recorded gets the list's size, one past the last valid index.
std::ptrdiff_t CreatedAt(HWND window) {
  return std::find(created->begin(), created->end(), window) - created->begin();
}

// Start-up as the process entry runs it, on the real windows: closing the login window through
// its frame ends the message loop and the client with 0.
TEST(StartUpTest, CreatesTheWindowsInOrderAndEndsWithZeroWhenTheLoginWindowCloses) {
  win32_test::TestToolkit toolkit;
  ui::ApplicationObject app(toolkit);
  BuildSettings build;
  build.channel = 40;
  Client client(app, build);
  std::vector<HWND> windows;
  // Set before the hook is installed, since RecordCreation uses the pointer without a null check.
  created = &windows;
  HHOOK hook = SetWindowsHookExW(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
  bool looped = false;
  toolkit.beforeLoop = [&](ui::ApplicationObject& running) {
    looped = true;
    EXPECT_EQ(running.MainForm(), client.Form1);
    EXPECT_TRUE(IsWindowVisible(WindowOf(*client.Form1)));
    EXPECT_FALSE(IsWindowVisible(WindowOf(*client.Form3)));
    EXPECT_FALSE(IsWindowVisible(WindowOf(*client.Form2)));
    // Only queued here: the close is handled once the loop runs, after this callback has returned.
    PostMessageW(WindowOf(*client.Form1), WM_CLOSE, 0, 0);
  };

  const LoopDeadline deadline(10000);
  EXPECT_EQ(client.Run(), 0);
  UnhookWindowsHookEx(hook);
  EXPECT_TRUE(looped);
  EXPECT_FALSE(deadline.Expired());
  EXPECT_LT(CreatedAt(WindowOf(*client.Form1)), CreatedAt(WindowOf(*client.Form3)));
  EXPECT_LT(CreatedAt(WindowOf(*client.Form3)), CreatedAt(WindowOf(*client.Form2)));
  // Closes the chain of comparisons: a missing window would have the index windows.size(), so this
  // and the two checks above also prove that all three were recorded.
  EXPECT_LT(CreatedAt(WindowOf(*client.Form2)), static_cast<std::ptrdiff_t>(windows.size()));
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(IsWindowVisible(WindowOf(*client.Form1)));
  EXPECT_FALSE(IsWindowVisible(WindowOf(*client.Form2)));
  EXPECT_EQ(toolkit.errors, std::vector<std::string>{});
}

// A login window whose browser could never report the hand-over is a failure of start-up like
// any other: shown once, no further window, and the client still ends with 0.
TEST(StartUpTest, ABrowserWhoseEventsCannotBeConnectedStopsTheStartUp) {
  // Covers both ways the connection can fail: no connection point at all, or one that is offered
  // but refuses.
  class RefusedEvents : public ui::win32::ControlAccess {
   public:
    explicit RefusedEvents(bool pointOffered) : pointOffered_(pointOffered) {}
    ui::win32::ComPtr<IConnectionPoint> EventsPoint(IOleObject& /*control*/) override {
      if (!pointOffered_) return {};
      ui::win32::ComPtr<win32_test::FakeConnectionPoint> point(new win32_test::FakeConnectionPoint);
      point->refuse = true;
      return ui::win32::ComPtr<IConnectionPoint>::Share(point.Get());
    }

   private:
    bool pointOffered_;
  };
  for (const bool pointOffered : {false, true}) {
    // A new toolkit for each pass, so the error list starts empty and must end with exactly one
    // entry.
    win32_test::TestToolkit toolkit;
    toolkit.controlAccess = [&] { return std::make_unique<RefusedEvents>(pointOffered); };
    ui::ApplicationObject app(toolkit);
    BuildSettings build;
    build.channel = 40;
    Client client(app, build);
    bool looped = false;
    toolkit.beforeLoop = [&](ui::ApplicationObject&) { looped = true; };

    EXPECT_EQ(client.Run(), 0);
    EXPECT_EQ(toolkit.errors,
              std::vector<std::string>{"The WebBrowser control's events cannot be connected."})
        << (pointOffered ? "Advise refused" : "no connection point");
    // Even the login window's pointer stays null, because its own creation is what failed.
    EXPECT_EQ(client.Form1, nullptr);
    EXPECT_EQ(client.Form3, nullptr);
    EXPECT_EQ(client.Form2, nullptr);
    EXPECT_FALSE(looped);
  }
}

}  // namespace
