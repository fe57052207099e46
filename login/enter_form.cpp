#include "login/enter_form.h"

#include <algorithm>
#include <cstdio>

#include "assets/pictures.h"
#include "controls/button_skins.h"
#include "game/game_form.h"
#include "pages/new_window.h"
#include "settings/channel_table.h"
#include "ui/application.h"
#include "ui/input.h"
#include "ui/placement.h"
#include "ui/toolkit.h"

namespace {

constexpr const char* kHandOverMarker = "client=pc";

constexpr const char* kLoadingScript =
    "document.write('<p align=\"center\"><font color=\"#cccccc\">loading……</font></p>')";
constexpr const char* kBackgroundScript = "document.body.style.backgroundColor='#0e0905';";
constexpr const char* kNoScrollScript = "document.body.scroll='no';";

// Pages in place of a login page that cannot be had or that keeps dying.
constexpr const char* kUnreachableText = "登录页面无法打开，请检查网络连接";
constexpr const char* kRetryText = "重试";
constexpr int kRetrySeconds = 30;
constexpr const char* kStoppedText = "登录页面已停止运行";
constexpr const char* kReloadText = "重新加载";

}  // namespace

TForm1::TForm1(ui::ApplicationObject& application, const BuildSettings& build,
               TForm2* const& gameWindow)
    : ui::Form(application),
      Image1(*this),
      Panel1(*this),
      WebBrowser1(Panel1),
      Panel_CloseBtn(*this),
      GraphicControl11(Panel_CloseBtn),
      Panel3(*this),
      GraphicControl15(Panel3),
      Edit1(*this),
      Button1(*this),
      Label1(*this),
      Image2(*this),
      build_(build),
      Form2(gameWindow),
      launch_{.ChannelIndex = build.channel} {
  SetCaption("VesharaWEB");
  SetBorderless(true);
  // The background picture gives the window its outline: what shows the form's own colour
  // is see-through.
  constexpr ui::Color kKeyColor = ui::Color::FromTColor(8873514);
  SetColor(kKeyColor);
  SetColorKey(kKeyColor);
  SetBounds(360, 125, 1135, 737);

  Image1.SetBounds(0, 0, 1135, 737);
  Image1.SetStretch(true);
  Image1.SetPicture(LoadPicture(GetToolkit(), "login_background.png"));
  Image2.SetBounds(222, 543, 90, 30);
  Image2.SetPicture(LoadPicture(GetToolkit(), "login_emblem.bmp"));
  Image2.SetTransparentColor(ui::Color{255, 0, 255});

  Panel_CloseBtn.SetBounds(995, 145, 13, 13);
  Panel_CloseBtn.SetColor(ui::colors::kActiveCaption);
  GraphicControl11.SetBounds(0, 0, 13, 13);
  LoadSkins(GetToolkit(), GraphicControl11, "login_close");
  GraphicControl11.SetOnClick([this](ui::Control&) { GraphicControl11Click(); });
  Panel3.SetBounds(970, 135, 15, 2);
  Panel3.SetColor(ui::colors::kBtnText);
  GraphicControl15.SetBounds(0, 0, 15, 2);
  LoadSkins(GetToolkit(), GraphicControl15, "login_minimise");
  GraphicControl15.SetOnClick([this](ui::Control&) { GraphicControl15Click(); });

  Label1.SetBounds(920, 582, 80, 13);
  Label1.SetCaption("version 1.0.0.12");
  Label1.SetFont({"Tahoma", 11}, ui::colors::kCream);

  Panel1.SetBounds(222, 146, 765, 395);
  Panel1.SetColor(ui::colors::kBlack);
  // The control overhangs its panel so that its own edges are clipped away.
  WebBrowser1.SetBounds(-browser::kBrowserOverhang, -browser::kBrowserOverhang, 770, 402);
  WebBrowser1.OnBeforeNavigate2 = [this](auto& u, bool& c) { WebBrowser1BeforeNavigate2(u, c); };
  WebBrowser1.OnNavigateComplete2 = [this](auto& f, auto& u) {
    WebBrowser1NavigateComplete2(f, u);
  };
  WebBrowser1.OnDocumentComplete = [this](auto& f, auto& u) { WebBrowser1DocumentComplete(f, u); };
  WebBrowser1.OnProcessGone = [this] { WebBrowser1ProcessGone(); };
  WebBrowser1.OnNavigateError = [this](auto& u, bool& c) { WebBrowser1NavigateError(u, c); };
  WebBrowser1.OnNewWindow3 = [this](auto& r) { WebBrowser1NewWindow3(r); };
  // The client, not the player, leaves the login page: the page's leave-page question would
  // only hold up the hand-over.
  WebBrowser1.OnBeforeUnload = [](bool& leave) { leave = true; };

  Edit1.SetBounds(120, 584, 366, 21);
  if (auto row1 = LookUpChannel(1, build)) Edit1.SetText(row1->loginAddress);
  Button1.SetBounds(492, 582, 93, 25);
  Button1.SetCaption("刷新（GO）");
  Button1.OnClick = [this] { Button1Click(); };

  FormCreate();
  PlaceOnWorkArea();
  Show();
}

namespace {

ui::Rect Union(const ui::Rect& a, const ui::Rect& b) {
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
          std::max(a.top + a.height, b.top + b.height) - top};
}

}  // namespace

// The designed place is for a large screen. On a smaller work area the window moves into it;
// where the window is larger than the work area, its page and buttons (and the test mode's
// address box) are centred in it, and the picture around them runs past the screen's edges.
void TForm1::PlaceOnWorkArea() {
  ui::Rect reachable =
      Union(Panel1.BoundsRect(), Union(Panel_CloseBtn.BoundsRect(), Panel3.BoundsRect()));
  if (Edit1.Visible()) reachable = Union(reachable, Edit1.BoundsRect());
  if (Button1.Visible()) reachable = Union(reachable, Button1.BoundsRect());
  const ui::Rect placed = ui::KeptInside(BoundsRect(), reachable, GetToolkit().WorkArea());
  SetBounds(placed.left, placed.top, placed.width, placed.height);
}

void TForm1::FormCreate() {
  Application().OnMessage = [this](ui::Message& m, bool& handled) { AEMessage(m, handled); };
  WebBrowser1.Navigate(browser::kBlankPage);
  Edit1.Hide();
  Button1.Hide();

  std::string displayName = kTestDisplayName;
  if (launch_.ChannelIndex == 0) {
    WebBrowser1.Navigate(browser::kBlankPage);
    Edit1.Show();
    Button1.Show();
  } else if (auto row = LookUpChannel(launch_.ChannelIndex, build_)) {
    loginAddress_ = row->loginAddress;
    WebBrowser1.Navigate(loginAddress_);
    displayName = row->displayName;
  }
  launch_.ChannelTitle = displayName + kTitleSuffix;

  if (RulesOf(launch_.ChannelIndex).createsShortcuts) CreateShortcuts();
}

void TForm1::WebBrowser1NavigateComplete2(const browser::Frame& pDisp, const std::string& URL) {
  if (pages_.NavigateComplete2(pDisp, URL)) return;
  if (!launch_.FirstBlankLoad) return;
  if (URL != browser::kBlankPage) return;
  RunScript(kLoadingScript);
  RunScript(kBackgroundScript);
  RunScript(kNoScrollScript);
  launch_.FirstBlankLoad = false;
}

void TForm1::WebBrowser1DocumentComplete(const browser::Frame& /*pDisp*/,
                                         const std::string& /*URL*/) {
  if (launch_.HandedOver) return;
  if (WebBrowser1.Busy()) return;
  RunScript(kBackgroundScript);
  WebBrowser1.SetLeft(-browser::kBrowserOverhang);
  // The page is up: the game window can be built now, so that the hand-over only shows it.
  Form2->Prepare();
}

void TForm1::RunScript(std::string_view script) { WebBrowser1.ExecScript(script); }

void TForm1::Button1Click() {
  loginAddress_ = Edit1.Text();
  WebBrowser1.Navigate(loginAddress_);
}

// After the hand-over the window stays blank and hidden for good.
void TForm1::WebBrowser1ProcessGone() {
  if (launch_.HandedOver) return;
  pages_.ProcessGone(loginAddress_, {kStoppedText, kReloadText, loginAddress_},
                     GetToolkit().TickCount());
}

void TForm1::WebBrowser1NavigateError(const std::string& URL, bool& Cancel) {
  if (launch_.HandedOver) return;
  Cancel = pages_.PageFailed(URL, {kUnreachableText, kRetryText, loginAddress_, kRetrySeconds});
}

// The address is Unicode text throughout and reaches the game window unchanged.
void TForm1::WebBrowser1BeforeNavigate2(const std::string& URL, bool& Cancel) {
  if (URL.find(kHandOverMarker) == std::string::npos) return;
  WebBrowser1.Stop();
  WebBrowser1.Navigate(browser::kBlankPage);
  Cancel = true;
  launch_.HandedOver = true;
  // The game page's request leaves before the windows change places, and the game window is
  // shown where and at the size the address asks for: a filled window is placed already, so its
  // first show does not centre it.
  Form2->StartGame(launch_.ChannelIndex, launch_.ChannelTitle, URL);
  Form2->Show();
  Hide();
  // Hidden for good: its pictures need not stay decoded.
  Image1.SetPicture({});
  Image2.SetPicture({});
}

// The player came to play: a window asked for with the game address hands over as the page's
// own navigation would, and only other addresses go to the player's web browser.
void TForm1::WebBrowser1NewWindow3(const browser::NewWindowRequest& Request) {
  bool handedOver = false;
  WebBrowser1BeforeNavigate2(Request.url, handedOver);
  if (!handedOver) OpenNewWindow(GetToolkit(), Request);
}

void TForm1::AEMessage(ui::Message& Msg, bool& Handled) {
  ui::Toolkit& toolkit = Application().GetToolkit();
  if (ui::IsCtrlNKeyDown(Msg)) Handled = true;
  if (ui::IsRightButtonMessage(Msg.message) && toolkit.IsChild(WebBrowser1.Handle(), Msg.hwnd)) {
    Handled = true;
  }
}

// Any visible point of the picture drags the window; the right and bottom bands size it.
std::optional<std::intptr_t> TForm1::HitTest(ui::Point p) const {
  const ui::Rect r = BoundsRect();
  const bool right = p.x >= r.left + r.width - kSizingBand;
  const bool bottom = p.y >= r.top + r.height - kSizingBand;
  if (right && bottom) return ui::kHtBottomRight;
  if (right) return ui::kHtRight;
  if (bottom) return ui::kHtBottom;
  if (p.x >= r.left && p.x <= r.left + r.width && p.y >= r.top && p.y <= r.top + r.height) {
    return ui::kHtCaption;
  }
  return std::nullopt;
}

void TForm1::GraphicControl11Click() {
  WebBrowser1.Stop();
  Close();
  Application().Destroying();
}

void TForm1::GraphicControl15Click() { Application().Minimize(); }

std::string TForm1::GetOneMac(std::uint8_t lana) {
  const auto address = GetToolkit().AdapterAddress(lana);
  if (!address) return "";
  char text[14];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X\n", (*address)[0], (*address)[1],
                (*address)[2], (*address)[3], (*address)[4], (*address)[5]);
  return text;
}
