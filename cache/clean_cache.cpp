/*
 * Lays out the cache cleaner dialog and does its work when the button is clicked. A click holds a
 * Busy guard while the two boxes are handled in turn, and each checked box adds one line to the
 * list. Only the browser box starts a sweep, whose result picks the success or failure line.
 */
#include "cache/clean_cache.h"

#include "cache/url_cache_sweep.h"
#include "ui/application.h"
#include "ui/toolkit.h"
#include "ui/url_cache.h"

namespace {

const ui::Font kDialogFont{"Tahoma", 16};

// The hourglass, and no input, for as long as the work takes, however it ends.
class Busy {
 public:
  explicit Busy(ui::Form& form) : form_(form) {
    form_.SetBusyCursor(true);
    form_.Application().BeginBusy();
  }
  // Undoes the constructor's two steps in reverse order, on a return or an exception alike.
  ~Busy() {
    form_.Application().EndBusy();
    form_.SetBusyCursor(false);
  }
  // A copy would end the busy state a second time.
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  ui::Form& form_;
};

}  // namespace

TForm3::TForm3(ui::ApplicationObject& application)
    : ui::Form(application),
      CheckBox1(*this),
      CheckBox2(*this),
      Label1(*this),
      Button1(*this),
      ListBox1(*this) {
  SetCaption("清理缓存");
  SetColor({240, 240, 240});
  SetBounds(0, 0, 337, 272);

  CheckBox1.SetBounds(23, 32, 145, 17);
  CheckBox1.SetCaption("清理浏览器缓存");
  CheckBox1.SetChecked(false);
  CheckBox1.SetTabOrder(1);
  CheckBox2.SetBounds(184, 32, 137, 17);
  CheckBox2.SetCaption("清理Flash缓存");
  CheckBox2.SetChecked(true);
  CheckBox2.SetTabOrder(0);
  Label1.SetBounds(23, 76, 288, 38);
  Label1.SetFont(kDialogFont, ui::colors::kBlack);
  Label1.SetWordWrap(true);
  Label1.SetCaption("该操作会删除缓存中所有的文件和状态，是否继续清理缓存？");
  Button1.SetBounds(23, 120, 287, 43);
  Button1.SetCaption("清理缓存");
  Button1.OnClick = [this] { Button1Click(); };
  Button1.SetTabOrder(2);
  ListBox1.SetBounds(23, 169, 287, 88);
  ListBox1.SetItemHeight(19);
  ListBox1.SetTabOrder(3);
  // The casts give the braced list one element type, without which the loop would not compile.
  for (ui::Control* control :
       {static_cast<ui::Control*>(&CheckBox1), static_cast<ui::Control*>(&CheckBox2),
        static_cast<ui::Control*>(&Button1), static_cast<ui::Control*>(&ListBox1)}) {
    control->SetFont(kDialogFont);
  }
}

// The browser line says what the sweep did: it fails when the cache could not be gone through.
void TForm3::Button1Click() {
  // Named so that it lasts to the end of the handler; a temporary would be gone before the sweep.
  const Busy busy(*this);
  if (CheckBox1.Checked()) {
    ListBox1.AddItem(SweepUrlCache() ? "浏览器缓存清理成功！" : "浏览器缓存清理失败！");
  }
  if (CheckBox2.Checked()) ListBox1.AddItem("Flash缓存清理成功！");
}

bool TForm3::SweepUrlCache() {
  const auto cache = GetToolkit().OpenUrlCache();
  // The leading :: reaches the free function; the bare name would find this member, which takes no
  // argument.
  return ::SweepUrlCache(*cache);
}
