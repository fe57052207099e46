/*
 * Checks the calls that block in a loop of their own: a modal form, a popup menu and a message
 * box. None returns before it is answered, so the input is arranged first, either as messages
 * already in the queue or as a FromInside callback that acts while the loop runs. Such a callback
 * returns false while the menu or box is not yet on screen and true once it has read the contents
 * and posted the answer. State that holds only during the loop, such as the disabled owner, is
 * copied out there and checked afterwards.
 */
#include <functional>
#include <optional>
#include <vector>

#include "support/from_inside.h"
#include "support/message_box.h"
#include "support/pump.h"
#include "support/win32_fixture.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/win32/text.h"

namespace {

using win32_test::FromInside;
using win32_test::LoopDeadline;
using win32_test::TextOf;
using win32_test::WindowOf;

class ModalTest : public win32_test::Win32Test {
 protected:
  ModalTest() {
    owner.SetBounds(100, 100, 800, 600);
    owner.Show();
    // The dialog gets its owner while still hidden; ShowModal later disables that window and gives
    // activation back to it.
    FormPeerOf(dialog).SetDialogFrame(FormPeerOf(owner));
    dialog.SetBounds(500, 150, 337, 272);
  }

  static ui::FormPeer& FormPeerOf(ui::Form& form) {
    // A cast to a reference throws if the peer is of another kind, so the test fails here and not
    // on a null pointer later.
    return dynamic_cast<ui::FormPeer&>(form.Peer());
  }

  // Declared before the dialog so that it is destroyed after it: destroying an owner window also
  // destroys the windows it owns.
  ui::Form owner{app};
  ui::Form dialog{app};
};

// The owner takes no input meanwhile and is active again afterwards; the loop ends right after
// the message that hid the dialog.
TEST_F(ModalTest, TheModalLoopFiltersMessagesUntilTheDialogHides) {
  std::vector<std::uintptr_t> seen;
  bool ownerEnabled = true;
  app.OnMessage = [&](ui::Message& msg, bool& handled) {
    if (msg.message != WM_APP) return;
    seen.push_back(msg.wParam);
    // Sampled inside the loop, as the owner is enabled again by the time ShowModal returns.
    ownerEnabled = IsWindowEnabled(WindowOf(owner)) != FALSE;
    if (msg.wParam == 2) dialog.Hide();
    handled = true;
  };
  for (WPARAM n : {1, 2, 3}) PostMessageW(WindowOf(dialog), WM_APP, n, 0);

  const LoopDeadline deadline(10000);
  dialog.ShowModal();
  ASSERT_FALSE(deadline.Expired());
  EXPECT_EQ(seen, (std::vector<std::uintptr_t>{1, 2}));
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(WindowOf(owner)));
  EXPECT_EQ(GetActiveWindow(), WindowOf(owner));
  MSG left{};
  // Message 3 must still be queued: a loop that drained the queue before noticing the hidden
  // dialog would have taken it.
  EXPECT_TRUE(PeekMessageW(&left, WindowOf(dialog), WM_APP, WM_APP, PM_REMOVE));
  EXPECT_EQ(left.wParam, 3U);
}

// The outer loop still has to end.
TEST_F(ModalTest, AQuitEndsTheModalLoopAndIsPostedAgain) {
  // Queued before the dialog opens, so its loop meets the quit without further input; the exit
  // code 3 must survive the second posting.
  PostQuitMessage(3);
  dialog.ShowModal();
  EXPECT_TRUE(IsWindowEnabled(WindowOf(owner)));
  MSG quit{};
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 3U);
}

// The captions and shortcuts as the open menu shows them, then keys as the player presses them.
TEST_F(ModalTest, APopupMenuReportsTheRowPickedAfterItCloses) {
  const ui::MenuLine lines[] = {{"刷新", "F5"}, {"隐藏/显示", "F9"}, {"清理缓存", ""}};
  // An open menu starts with no row selected, so the first Down lands on row 0 and three Downs on
  // row 2. Escape must leave the callback uncalled and chosen empty.
  const struct {
    std::vector<WPARAM> keys;
    std::optional<std::size_t> chosen;
  } cases[] = {{{VK_DOWN, VK_RETURN}, 0},
               {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 2},
               {{VK_ESCAPE}, std::nullopt}};
  for (const auto& c : cases) {
    std::vector<std::wstring> shown;
    const FromInside press([&] {
      // #32768 is the system's window class for menus.
      const HWND menuWindow = FindWindowW(L"#32768", nullptr);
      if (menuWindow == nullptr || !IsWindowVisible(menuWindow)) return false;
      const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        shown.emplace_back(text);
      }
      // Posted, not sent, so that the menu's own loop takes the keys in order after this callback
      // returns.
      for (const WPARAM key : c.keys) PostMessageW(menuWindow, WM_KEYDOWN, key, 0);
      return true;
    });
    std::optional<std::size_t> chosen;
    bool openWhenChosen = false;
    toolkit.PopupMenu(lines, {300, 200}, [&](std::size_t row) {
      chosen = row;
      openWhenChosen = FindWindowW(L"#32768", nullptr) != nullptr &&
                       IsWindowVisible(FindWindowW(L"#32768", nullptr));
    });
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_FALSE(openWhenChosen);
    // A row without a shortcut has no trailing tab.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"刷新\tF5", L"隐藏/显示\tF9", L"清理缓存"}));
  }
}

// Yes and No, no icon, owned by the form; answered from inside its loop.
TEST_F(ModalTest, AQuestionIsAMessageBoxOwnedByTheFormAnsweringYesOrNo) {
  for (const int answer : {IDYES, IDNO}) {
    std::wstring title;
    win32_test::BoxContents contents;
    bool ownerEnabled = true;
    HWND boxOwner = nullptr;
    const LoopDeadline deadline(10000);
    const FromInside click([&] {
      const HWND box = win32_test::ShownMessageBox();
      if (box == nullptr) return false;
      // Everything is read before the answer is posted, since the box is gone once AskYesNo
      // returns.
      boxOwner = GetWindow(box, GW_OWNER);
      title = TextOf(box);
      contents = win32_test::ContentsOf(box);
      ownerEnabled = IsWindowEnabled(WindowOf(owner)) != FALSE;
      // The button's identifier in WM_COMMAND has the effect of a click on it.
      PostMessageW(box, WM_COMMAND, answer, 0);
      return true;
    });
    const bool yes =
        toolkit.AskYesNo(FormPeerOf(owner), "游戏正在运行中，您确定要退出游戏？", "提示");
    ASSERT_FALSE(deadline.Expired());
    EXPECT_EQ(yes, answer == IDYES);
    EXPECT_EQ(boxOwner, WindowOf(owner));
    EXPECT_EQ(title, L"提示");
    EXPECT_EQ(contents.texts, std::vector<std::wstring>{L"游戏正在运行中，您确定要退出游戏？"});
    EXPECT_FALSE(contents.icon);
    EXPECT_FALSE(ownerEnabled);
  }
}

}  // namespace
