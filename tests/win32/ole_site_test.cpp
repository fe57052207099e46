#include <mshtmhst.h>

#include <string>

#include "support/from_inside.h"
#include "support/message_box.h"
#include "support/pump.h"
#include "support/win32_fixture.h"
#include "ui/form.h"
#include "ui/win32/com_ptr.h"
#include "ui/win32/ole_site.h"

namespace {

using ui::win32::ComPtr;
using win32_test::WindowOf;

class OleSiteTest : public win32_test::Win32Test {
 protected:
  OleSiteTest() {
    form.SetBounds(100, 100, 600, 400);
    form.Show();
  }

  ui::Form form{app};
  ComPtr<ui::win32::OleSite> site{new ui::win32::OleSite(WindowOf(form))};
};

// The control lets its site show a page's alert and confirm: a text over the cap shows cut, in
// a box of the same kind, whose answer goes back to the page; a shorter one the control shows.
TEST_F(OleSiteTest, PageDialogTextsOverTheCapShowCut) {
  ComPtr<IDocHostShowUI> showUi;
  ASSERT_EQ(site->QueryInterface(__uuidof(IDocHostShowUI), showUi.PutVoid()), S_OK);
  const HWND owner = WindowOf(form);
  std::wstring text(10000, L'警');
  wchar_t caption[] = L"来自网页的消息";
  LRESULT answer = 0;
  EXPECT_EQ(showUi->ShowMessage(owner, text.data(), caption, MB_OK, nullptr, 0, &answer), S_FALSE);

  text += L"警警";
  std::wstring title;
  win32_test::BoxContents contents;
  HWND boxOwner = nullptr;
  const win32_test::LoopDeadline deadline(10000);
  const win32_test::FromInside answerIt([&] {
    const HWND box = win32_test::ShownMessageBox();
    if (box == nullptr) return false;
    boxOwner = GetWindow(box, GW_OWNER);
    title = win32_test::TextOf(box);
    contents = win32_test::ContentsOf(box);
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    return true;
  });
  EXPECT_EQ(showUi->ShowMessage(owner, text.data(), caption, MB_OKCANCEL | MB_ICONQUESTION, nullptr,
                                0, &answer),
            S_OK);
  ASSERT_FALSE(deadline.Expired());
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(boxOwner, owner);
  EXPECT_EQ(title, caption);
  EXPECT_EQ(contents.texts, std::vector<std::wstring>{std::wstring(10000, L'警') + L"……"});
  EXPECT_TRUE(contents.icon);
}

}  // namespace
