/*
 * Drives the toolkit's tray icon in the real notification area and asks the shell itself whether
 * the icon is there. The fixture ties a peer to a recorder of clicks and menu choices; the tests
 * then toggle its visibility or send its window the messages the shell would send. Because the
 * shell keys an icon by window and id, the fixture reaches past the portable interface to the
 * concrete peer.
 */
#include <windows.h>

#include <shellapi.h>

#include <vector>

#include "support/win32_fixture.h"
#include "ui/tray.h"
#include "ui/win32/tray_peer.h"

namespace {

using ui::win32::NotifyIconPeer;

class RecordingTray final : public ui::TrayEvents {
 public:
  void TrayClicked() override { ++clicks; }
  // The index is the zero-based position among the lines given to SetMenu.
  void TrayMenuChosen(std::size_t index) override { chosen.push_back(index); }

  int clicks = 0;
  std::vector<std::size_t> chosen;
};

// The real icon in Wine's notification area.
class TrayTest : public win32_test::Win32Test {
 protected:
  TrayTest() {
    ui::Bitmap icon{
        24, 24, std::vector<std::uint32_t>(24 * 24, ui::PremultipliedPixel(200, 200, 200, 200))};
    peer->SetIcon(icon);
    peer->SetHint("VesharaWEB网页游戏");
  }

  // Casting to a reference throws std::bad_cast if the toolkit made another kind of peer.
  HWND Window() const { return dynamic_cast<NotifyIconPeer&>(*peer).Window(); }

  // The shell knows an icon by its window and id: changing one it does not know fails.
  bool ShellHasIcon() const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = Window();
    data.uID = NotifyIconPeer::kIconId;
    data.uFlags = NIF_TIP;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
  }

  // The callback carries the icon id in wParam and the mouse message in lParam. SendMessageW
  // returns after the window has handled it, so the recorder can be checked at once.
  LRESULT Mouse(UINT message) const {
    return SendMessageW(Window(), NotifyIconPeer::kCallbackMessage, NotifyIconPeer::kIconId,
                        message);
  }

  RecordingTray events;
  // Declared after events, so it is destroyed before the recorder it reports to.
  std::unique_ptr<ui::TrayPeer> peer = toolkit.CreateTrayIcon(events);
};

TEST_F(TrayTest, TheIconIsInTheNotificationAreaExactlyWhileVisible) {
  EXPECT_FALSE(ShellHasIcon()) << "hidden at creation";
  peer->SetVisible(true);
  EXPECT_TRUE(ShellHasIcon());
  peer->SetVisible(false);
  EXPECT_FALSE(ShellHasIcon());
  peer->SetVisible(true);
  // Kept aside because Window() needs the peer, which the next step destroys.
  const HWND window = Window();
  peer.reset();
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = NotifyIconPeer::kIconId;
  EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &data)) << "removed with its peer";
}

// A restarted taskbar has forgotten every icon and says so to all top-level windows.
TEST_F(TrayTest, AVisibleIconIsAddedAgainWhenTheTaskbarComesBack) {
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  peer->SetVisible(true);
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = Window();
  data.uID = NotifyIconPeer::kIconId;
  // Deleting the icon without telling the peer imitates the restart: the peer still counts it as
  // visible.
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  SendMessageW(Window(), taskbarCreated, 0, 0);
  EXPECT_TRUE(ShellHasIcon());

  peer->SetVisible(false);
  SendMessageW(Window(), taskbarCreated, 0, 0);
  EXPECT_FALSE(ShellHasIcon());
}

TEST_F(TrayTest, ALeftClickIsReportedAndARightClickOpensTheMenu) {
  peer->SetVisible(true);
  Mouse(WM_LBUTTONDOWN);
  EXPECT_EQ(events.clicks, 0);
  Mouse(WM_LBUTTONUP);
  EXPECT_EQ(events.clicks, 1);

  const ui::MenuLine lines[] = {{"退出", ""}, {"打开", ""}};
  peer->SetMenu(lines);
  // Queued before the menu opens; its loop reads them.
  for (const WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
    PostMessageW(Window(), WM_KEYDOWN, key, 0);
  }
  Mouse(WM_RBUTTONUP);
  EXPECT_EQ(events.chosen, std::vector<std::size_t>{1});
  PostMessageW(Window(), WM_KEYDOWN, VK_ESCAPE, 0);
  Mouse(WM_RBUTTONUP);
  EXPECT_EQ(events.chosen, std::vector<std::size_t>{1}) << "closed without a choice";
  EXPECT_EQ(events.clicks, 1);
}

}  // namespace
