#include <algorithm>

#include "support/loopback_server.h"
#include "support/pump.h"
#include "support/recording_events.h"
#include "support/win32_fixture.h"
#include "ui/browser/browser_peer.h"
#include "ui/form.h"

namespace {

using win32_test::PumpUntil;
using win32_test::WindowOf;

// The real WebBrowser control in a panel of a shown form.
class BrowserControlTest : public win32_test::Win32Test {
 protected:
  BrowserControlTest() {
    form.SetBounds(100, 100, 600, 400);
    form.Show();
    panel.SetBounds(10, 10, 500, 300);
    browser = toolkit.CreateBrowser(panel.Peer(), events);
    browser->SetBounds({-3, -3, 506, 306});
  }
  ~BrowserControlTest() override { browser.reset(); }

  // The control's window in its panel's coordinates.
  RECT Placed() const {
    RECT placed;
    GetWindowRect(reinterpret_cast<HWND>(browser->Handle()), &placed);
    MapWindowPoints(HWND_DESKTOP, WindowOf(panel), reinterpret_cast<POINT*>(&placed), 2);
    return placed;
  }

  bool Recorded(const std::string& line) const {
    return std::find(events.lines.begin(), events.lines.end(), line) != events.lines.end();
  }

  ui::Form form{app};
  ui::Panel panel{form};
  win32_test::RecordingEvents events;
  std::unique_ptr<browser::BrowserPeer> browser;
  win32_test::LoopbackServer server;
};

TEST_F(BrowserControlTest, TheControlsOwnWindowLiesInItsPanel) {
  const auto window = reinterpret_cast<HWND>(browser->Handle());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetParent(window), WindowOf(panel));
  EXPECT_TRUE(toolkit.IsChild(form.Handle(), browser->Handle()));
  const RECT placed = Placed();
  EXPECT_EQ(placed.left, -3);
  EXPECT_EQ(placed.top, -3);
  EXPECT_EQ(placed.right, 503);
  EXPECT_EQ(placed.bottom, 303);
  browser->SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(window));
  browser->SetVisible(true);
  EXPECT_TRUE(IsWindowVisible(window));
  browser->SetFocus();
  EXPECT_TRUE(GetFocus() == window || IsChild(window, GetFocus())) << "keyboard to the page";
}

// The page of a hidden control is laid out at the control's size, and follows it.
TEST_F(BrowserControlTest, AHiddenControlKeepsItsSizeAndFollowsResizes) {
  browser->SetVisible(false);
  RECT placed = Placed();
  EXPECT_EQ(placed.right - placed.left, 506);
  EXPECT_EQ(placed.bottom - placed.top, 306);
  browser->SetBounds({-3, -3, 406, 206});
  placed = Placed();
  EXPECT_EQ(placed.right - placed.left, 406);
  EXPECT_EQ(placed.bottom - placed.top, 206);
  EXPECT_FALSE(IsWindowVisible(reinterpret_cast<HWND>(browser->Handle())));
}

TEST_F(BrowserControlTest, ACancelledNavigationNeverLeavesTheControl) {
  events.onBeforeNavigate = [](const std::string& url, bool& cancel) {
    cancel = url.find("blocked") != std::string::npos;
  };
  browser->Navigate(server.Url("/blocked"));
  browser->Navigate(server.Url("/allowed"));
  ASSERT_TRUE(PumpUntil([&] { return server.Served("/allowed") && Recorded("download"); }, 20000));
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/allowed"});
  EXPECT_EQ(events.lines.at(0), "before " + server.Url("/blocked"));
  EXPECT_EQ(events.lines.at(1), "before " + server.Url("/allowed"));
}

// Offline Wine has no HTML engine, so the control never has a document: the document model
// steps find nothing and the reads by name fail as they must.
TEST_F(BrowserControlTest, WithoutADocumentReadsByNameFail) {
  browser->Navigate("about:blank");
  PumpUntil([&] { return Recorded("download"); }, 10000);
  EXPECT_EQ(browser->Document(), nullptr);
  EXPECT_THROW(browser->CompatModeByName(), browser::AutomationError);
  EXPECT_THROW(browser->StyleByName(browser::DocumentPart::Body), browser::AutomationError);
}

// The dialog manager takes the keys of the control's own windows only; the control offers its
// in-place active object for the page's accelerator keys.
TEST_F(BrowserControlTest, KeysReachTheControlThroughTheDialogManagerAndItsActiveObject) {
  ui::Message key{.hwnd = form.Handle(), .message = WM_KEYDOWN, .wParam = VK_TAB};
  EXPECT_FALSE(browser->TakeDialogKey(key));
  key.hwnd = browser->Handle();
  EXPECT_TRUE(browser->TakeDialogKey(key));
  const std::unique_ptr<browser::InPlaceActiveObject> active = browser->QueryInPlaceActiveObject();
  ASSERT_NE(active, nullptr);
  active->TranslateKey(key);
}

}  // namespace
