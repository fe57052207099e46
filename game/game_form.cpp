#include "game/game_form.h"

#include <cctype>
#include <string_view>

#include "game/server_label.h"
#include "ui/application.h"
#include "ui/input.h"
#include "ui/toolkit.h"

namespace {

constexpr int kTitleBarHeight = 30;
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 600;
// The browser overhangs its panel by this much on every side, so its edges are clipped away.
constexpr int kBrowserOverhang = 3;

bool IsStandardsMode(std::string_view compatMode) {
  constexpr std::string_view kStandards = "CSS1Compat";
  return compatMode.size() == kStandards.size() &&
         std::equal(compatMode.begin(), compatMode.end(), kStandards.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

int Scaled(int size, float scale) {
  return static_cast<int>(static_cast<double>(size) * static_cast<double>(scale));
}

}  // namespace

TForm2::TForm2(ui::ApplicationObject& application)
    : ui::Form(application), Panel1(*this), Label1(Panel1), Panel2(*this), WebBrowser1(Panel2) {
  SetCaption("VesharaWEB");
  SetColor(ui::colors::kBlack);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetBounds(0, 0, 1000, 620);
  SetMinimumSize(kMinimumWidth, kMinimumHeight);

  Panel1.SetHeight(kTitleBarHeight);
  Panel1.SetAlign(ui::Align::Top);
  Panel1.SetColor(ui::Color::FromTColor(9397063));
  Label1.SetBounds(31, 5, 600, 20);
  Label1.SetFont({"Tahoma", 15}, ui::colors::kInfoBk);
  Label1.SetCaption("VesharaWEB极速登陆器");
  Panel2.SetAlign(ui::Align::Client);
  Panel2.SetColor(ui::colors::kInfoText);

  WebBrowser1.OnDocumentComplete = [this](auto& f, auto& u) { WebBrowser1DocumentComplete(f, u); };
  WebBrowser1.OnDownloadComplete = [this] { WebBrowser1DownloadComplete(); };
  OnResize = [this] { FormResize(); };

  FormCreate();
}

void TForm2::FormCreate() {
  FMaximized = false;
  FWorkArea = GetToolkit().WorkArea();
  FRestoreScale = 0.8F;
  SetWidth(Scaled(FWorkArea.width, FRestoreScale));
  SetHeight(Scaled(FWorkArea.height, FRestoreScale));
  WebBrowser1.Hide();
  WebBrowser1.Navigate("about:blank");
}

void TForm2::FormResize() {
  Repaint();
  FitBrowser();
}

void TForm2::FitBrowser() {
  WebBrowser1.SetTop(-kBrowserOverhang);
  WebBrowser1.SetLeft(-kBrowserOverhang);
  WebBrowser1.SetHeight(Panel2.Height() + 2 * kBrowserOverhang);
  WebBrowser1.SetWidth(Panel2.Width() + 2 * kBrowserOverhang);
}

// Positions are taken from the work area's own origin, so a taskbar at the top or the left
// never covers the window.
void TForm2::Restore() {
  FMaximized = false;
  SetWidth(Scaled(FWorkArea.width, FRestoreScale));
  SetHeight(Scaled(FWorkArea.height, FRestoreScale));
  SetLeft(FWorkArea.left + static_cast<int>((FWorkArea.width - Width()) * 0.5));
  SetTop(FWorkArea.top + static_cast<int>((FWorkArea.height - Height()) * 0.5));
}

void TForm2::FillWorkArea() {
  FMaximized = true;
  SetWidth(FWorkArea.width);
  SetHeight(FWorkArea.height);
  SetLeft(FWorkArea.left);
  SetTop(FWorkArea.top);
}

void TForm2::SetWindowMode(std::int32_t mode) {
  if (mode == 0 || (mode == 2 && FMaximized)) {
    Restore();
  } else if (mode == 1 || mode == 2) {
    FillWorkArea();
  }
  WebBrowser1.SetHeight(Panel2.Height() + 2 * kBrowserOverhang);
  WebBrowser1.SetWidth(Panel2.Width() + 2 * kBrowserOverhang);
}

void TForm2::StartGame(std::int32_t channel, const std::string& title, const std::string& address) {
  Application().OnMessage = [this](ui::Message& m, bool& handled) { AEMessage(m, handled); };
  FChannel = channel;
  FTitleText = &title;
  WebBrowser1.Navigate(address);
  FGameStarted = true;
  if (address.find("windowsize=max") != std::string::npos) SetWindowMode(1);
  if (FChannel == 974) {
    N1.SetCaption("刷新");
    N2.SetCaption("隱藏/顯示");
    N3.SetCaption("清理快取");
    N6.SetCaption("退出");
    N7.SetCaption("打開");
  }
}

void TForm2::WebBrowser1DocumentComplete(const browser::Frame& /*pDisp*/, const std::string& URL) {
  if (!FGameStarted) return;
  WebBrowser1.Show();
  if (!WebBrowser1.Busy()) HideScrollBars();
  SetFocusedControl(WebBrowser1);

  auto document = WebBrowser1.Document();
  if (!document) return;
  if (auto body = document->Body()) {
    if (auto style = body->Style()) {
      style->Put("border", "none");
      style->Put("borderWidth", "");
    }
  }
  if (auto label = ServerLabel(URL, *FTitleText)) Label1.SetCaption(*label);
  if (std::string title = document->Title(); !title.empty()) Label1.SetCaption(title);
}

void TForm2::HideScrollBars() {
  const auto part = IsStandardsMode(WebBrowser1.CompatModeByName())
                        ? browser::DocumentPart::DocumentElement
                        : browser::DocumentPart::Body;
  if (auto style = WebBrowser1.StyleByName(part)) style->Put("overflow", "hidden");
}

void TForm2::WebBrowser1DownloadComplete() {
  if (FGameStarted) FitBrowser();
}

void TForm2::AEMessage(ui::Message& Msg, bool& Handled) {
  ui::Toolkit& toolkit = GetToolkit();
  if (ui::IsCtrlNKeyDown(Msg, toolkit)) Handled = true;
  if (ui::IsRightButtonMessage(Msg.message) && toolkit.IsChild(WebBrowser1.Handle(), Msg.hwnd)) {
    Handled = true;
  }
}
