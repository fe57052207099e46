#include <string>

#include "support/win32_fixture.h"
#include "ui/form.h"
#include "ui/win32/text.h"

namespace {

using win32_test::WindowOf;

class CountingEvents final : public ui::PeerEvents {
 public:
  void PeerClicked() override { ++clicks; }
  int clicks = 0;
};

HWND WindowOf(const ui::WidgetPeer& peer) { return reinterpret_cast<HWND>(peer.Handle()); }

std::wstring FaceOf(HFONT font, LONG& height) {
  LOGFONTW described{};
  GetObjectW(font, sizeof described, &described);
  height = described.lfHeight;
  return described.lfFaceName;
}

// The cache cleaner's kinds of control, on a shown form.
class NativeControlsTest : public win32_test::Win32Test {
 protected:
  NativeControlsTest() {
    form.SetBounds(200, 200, 337, 272);
    form.Show();
  }

  ui::Form form{app};
  CountingEvents events;
};

TEST_F(NativeControlsTest, ACheckBoxTogglesOnClicksAndReportsThem) {
  auto box = toolkit.CreateCheckBox(form.Peer(), events);
  box->SetBounds({23, 32, 145, 17});
  box->SetVisible(true);
  box->SetText("清理浏览器缓存");
  EXPECT_EQ(box->Text(), "清理浏览器缓存");
  EXPECT_FALSE(box->Checked());
  box->SetChecked(true);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(SendMessageW(WindowOf(*box), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageW(WindowOf(*box), BM_CLICK, 0, 0);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(events.clicks, 1);
  box->SetChecked(false);
  EXPECT_EQ(events.clicks, 1) << "only the player's clicks";
}

// Rows stay in the order they came (not sorted); the box keeps the height it is given and
// scrolls once the rows need more.
TEST_F(NativeControlsTest, AListBoxKeepsItsRowsInOrderWithTheirUnicodeText) {
  auto list = toolkit.CreateListBox(form.Peer(), events);
  list->SetBounds({23, 169, 287, 88});
  list->SetItemHeight(19);
  EXPECT_EQ(list->ItemCount(), 0U);
  list->AddItem("浏览器缓存清理成功！");
  list->AddItem("Flash缓存清理成功！");
  list->AddItem("浏览器缓存清理成功！");
  ASSERT_EQ(list->ItemCount(), 3U);
  EXPECT_EQ(list->Item(0), "浏览器缓存清理成功！");
  EXPECT_EQ(list->Item(1), "Flash缓存清理成功！");
  EXPECT_EQ(list->Item(2), "浏览器缓存清理成功！");
  EXPECT_EQ(list->Item(3), "");
  EXPECT_EQ(SendMessageW(WindowOf(*list), LB_GETITEMHEIGHT, 0, 0), 19);
  RECT placed{};
  GetWindowRect(WindowOf(*list), &placed);
  EXPECT_EQ(placed.bottom - placed.top, 88);
  const auto scrolls = [&] {
    return (GetWindowLongPtrW(WindowOf(*list), GWL_STYLE) & WS_VSCROLL) != 0;
  };
  EXPECT_FALSE(scrolls()) << "three rows fit";
  list->AddItem("Flash缓存清理成功！");
  list->AddItem("Flash缓存清理成功！");
  EXPECT_TRUE(scrolls()) << "five rows do not";
}

// The control only borrows its font: the peer keeps it alive and deletes the one it replaces.
TEST_F(NativeControlsTest, AControlsFontHasTheCharacterHeightAndLivesWithThePeer) {
  auto box = toolkit.CreateCheckBox(form.Peer(), events);
  box->SetFont({"Tahoma", 16});
  const auto first = reinterpret_cast<HFONT>(SendMessageW(WindowOf(*box), WM_GETFONT, 0, 0));
  LONG height = 0;
  EXPECT_EQ(FaceOf(first, height), L"Tahoma");
  EXPECT_EQ(height, -16);
  box->SetFont({"Tahoma", 11});
  const auto second = reinterpret_cast<HFONT>(SendMessageW(WindowOf(*box), WM_GETFONT, 0, 0));
  FaceOf(second, height);
  EXPECT_EQ(height, -11);
  EXPECT_EQ(GetObjectType(first), 0U) << "the replaced font is deleted";
  EXPECT_EQ(GetObjectType(second), DWORD{OBJ_FONT});
  box.reset();
  EXPECT_EQ(GetObjectType(second), 0U);
}

// Placed by its outer frame, sized by its client area; owned, so no taskbar button.
TEST_F(NativeControlsTest, ADialogFrameIsFixedOwnedAndPlacedByItsOuterFrame) {
  ui::Form dialog(app);
  auto& peer = dynamic_cast<ui::FormPeer&>(dialog.Peer());
  peer.SetDialogFrame(dynamic_cast<ui::FormPeer&>(form.Peer()));
  peer.SetBounds({1368, 154, 337, 272});
  const HWND window = WindowOf(dialog);
  RECT frame{};
  GetWindowRect(window, &frame);
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(frame.left, 1368);
  EXPECT_EQ(frame.top, 154);
  EXPECT_EQ(client.right, 337);
  EXPECT_EQ(client.bottom, 272);
  EXPECT_GT(frame.bottom - frame.top, 272) << "a caption above the client area";
  EXPECT_EQ(GetWindow(window, GW_OWNER), WindowOf(form));
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);

  SetWindowPos(window, nullptr, 1300, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(peer.Bounds(), (ui::Rect{1300, 100, 337, 272})) << "moved by the frame";
}

// Asked over the form or over a control on it, the busy form answers with the hourglass.
TEST_F(NativeControlsTest, ABusyFormShowsTheHourglassOverItselfAndItsControls) {
  auto box = toolkit.CreateCheckBox(form.Peer(), events);
  auto& peer = dynamic_cast<ui::FormPeer&>(form.Peer());
  const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  peer.SetBusyCursor(true);
  for (const HWND window : {WindowOf(form), WindowOf(*box)}) {
    SetCursor(arrow);
    EXPECT_TRUE(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), overClient));
    EXPECT_EQ(GetCursor(), wait);
  }
  peer.SetBusyCursor(false);
  SendMessageW(WindowOf(form), WM_SETCURSOR, reinterpret_cast<WPARAM>(WindowOf(form)), overClient);
  EXPECT_EQ(GetCursor(), arrow);
}

// Activated again, after another window was in front or after it was hidden and shown, a form
// gives the keyboard back to the control that had it, as a dialog does.
TEST_F(NativeControlsTest, AFormActivatedAgainGivesTheFocusBackToItsControl) {
  auto box = toolkit.CreateCheckBox(form.Peer(), events);
  box->SetBounds({23, 32, 145, 17});
  box->SetVisible(true);
  auto list = toolkit.CreateListBox(form.Peer(), events);
  list->SetBounds({23, 169, 287, 88});
  list->SetVisible(true);
  ui::Form other{app};
  other.SetBounds(700, 200, 200, 100);
  other.Show();

  SetActiveWindow(WindowOf(form));
  list->SetFocus();
  ASSERT_EQ(GetFocus(), WindowOf(*list));
  SetActiveWindow(WindowOf(other));
  ASSERT_NE(GetFocus(), WindowOf(*list));
  SetActiveWindow(WindowOf(form));
  EXPECT_EQ(GetFocus(), WindowOf(*list));

  form.Hide();
  ASSERT_NE(GetFocus(), WindowOf(*list));
  form.Show();
  EXPECT_EQ(GetActiveWindow(), WindowOf(form));
  EXPECT_EQ(GetFocus(), WindowOf(*list));
}

}  // namespace
