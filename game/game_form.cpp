#include "game/game_form.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "assets/pictures.h"
#include "controls/button_skins.h"
#include "game/server_label.h"
#include "pages/new_window.h"
#include "settings/channel_table.h"
#include "ui/application.h"
#include "ui/input.h"
#include "ui/toolkit.h"

namespace {

constexpr int kTitleBarHeight = 30;
constexpr ui::Color kTitleBarColor = ui::Color::FromTColor(9397063);
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 600;
// The title bar is repainted in full at most this often (milliseconds).
constexpr std::uint32_t kPanel1RefreshInterval = 100;
// Pages in place of a game page that keeps dying or cannot be had.
constexpr const char* kStoppedText = "游戏页面已停止运行";
constexpr const char* kUnreachableText = "游戏页面无法打开，请检查网络连接";
constexpr const char* kReloadText = "重新加载（F5）";
// The window menu opens this far left of and below the minimise button.
constexpr int kMenuOffsetX = -150;
constexpr int kMenuOffsetY = 20;
// The cache cleaner sits this far left of the window's right edge and below its top.
constexpr int kCacheDialogFromRight = 360;
constexpr int kCacheDialogFromTop = 50;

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

TForm2::TForm2(ui::ApplicationObject& application, TForm3& cacheCleaner)
    : ui::Form(application),
      Panel1(*this),
      Image3(Panel1),
      Panel3(Panel1),
      Image4(Panel3),
      GraphicControl16(Panel3),
      GraphicControl14(Panel3),
      GraphicControl13(Panel3),
      GraphicControl12(Panel3),
      GraphicControl15(Panel3),
      GraphicControl11(Panel3),
      Panel4(Panel1),
      Image2(Panel4),
      Image1(Panel4),
      Label1(Panel4),
      Panel2(*this),
      WebBrowser1(Panel2),
      Form3(cacheCleaner) {
  SetCaption("VesharaWEB");
  SetBorderless(true);
  // Unowned, with a taskbar button of its own apart from the hidden login window.
  SetOwnTaskbarButton();
  SetColor(ui::colors::kBlack);
  SetBounds(0, 0, 1000, 620);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetMinimumSize(kMinimumWidth, kMinimumHeight);

  Panel1.SetHeight(kTitleBarHeight);
  Panel1.SetAlign(ui::Align::Top);
  Panel1.SetColor(kTitleBarColor);
  const ui::Bitmap strip = LoadPicture(GetToolkit(), "title_strip.gif");
  Image3.SetAlign(ui::Align::Client);
  Image3.SetStretch(true);
  Image3.SetPicture(strip);
  Image3.OnMouseDown = [this](ui::MouseButton button, int, int) { Panel1MouseDown(button); };
  Image3.OnDblClick = [this] { Panel1DblClick(); };
  Panel1.OnMouseDown = Image3.OnMouseDown;
  Panel1.OnDblClick = Image3.OnDblClick;

  Panel3.SetWidth(119);
  Panel3.SetAlign(ui::Align::Right);
  Panel3.SetColor(kTitleBarColor);
  Image4.SetBounds(-1, 0, 120, 30);
  Image4.SetStretch(true);
  Image4.SetPicture(strip);
  const struct {
    TGraphicControl1& button;
    int left;
    const char* skins;
    void (TForm2::*click)();
  } buttons[] = {{GraphicControl16, 0, "game_tray", &TForm2::GraphicControl16Click},
                 {GraphicControl14, 23, "game_menu", &TForm2::GraphicControl14Click},
                 {GraphicControl13, 46, "game_minimise", &TForm2::GraphicControl13Click},
                 {GraphicControl12, 69, "game_fill", &TForm2::GraphicControl12Click},
                 {GraphicControl15, 69, "game_restore", &TForm2::GraphicControl15Click},
                 {GraphicControl11, 92, "game_exit", &TForm2::GraphicControl11Click}};
  for (const auto& b : buttons) {
    b.button.SetBounds(b.left, 4, 23, 21);
    LoadSkins(GetToolkit(), b.button, b.skins);
    b.button.SetOnClick([this, click = b.click](ui::Control&) { (this->*click)(); });
  }
  Panel1.OnPainted = [this] { Panel1WndProc(ui::kWmPaint); };

  Panel4.SetBounds(0, 0, 273, 30);
  Panel4.SetColor(kTitleBarColor);
  Panel4.SetParentBackground(true);
  Panel4.SetEnabled(false);
  Image2.SetBounds(134, 0, 137, 30);
  Image2.SetStretch(true);
  Image2.SetPicture(strip);
  Image1.SetBounds(5, 3, 24, 24);
  Image1.SetPicture(LoadPicture(GetToolkit(), "game_icon.png"));
  Label1.SetBounds(31, 5, 600, 20);
  Label1.SetFont({"Tahoma", 15}, ui::colors::kInfoBk);
  Label1.SetCaption("VesharaWEB极速登陆器");
  Panel2.SetAlign(ui::Align::Client);
  Panel2.SetColor(ui::colors::kInfoText);

  N1.OnClick = [this] { N1Click(); };
  N2.OnClick = [this] { N2Click(); };
  N3.OnClick = [this] { N3Click(); };
  N4.OnClick = [this] { N4Click(); };
  N5.OnClick = [this] { N5Click(); };
  N6.OnClick = [this] { N6Click(); };
  N7.OnClick = [this] { N7Click(); };
  TrayIcon1.SetIcon(LoadPicture(GetToolkit(), "tray_icon.png"));
  TrayIcon1.SetHint("VesharaWEB");
  TrayIcon1.OnClick = [this] { TrayIcon1Click(); };
  Label2.Hide();
  Label2.SetCaption("提示");
  Label3.Hide();
  Label3.SetCaption("游戏正在运行中，您确定要退出游戏？");

  WebBrowser1.OnDocumentComplete = [this](auto& f, auto& u) { WebBrowser1DocumentComplete(f, u); };
  WebBrowser1.OnDownloadComplete = [this] { WebBrowser1DownloadComplete(); };
  WebBrowser1.OnNavigateComplete2 = [this](auto& f, auto& u) {
    WebBrowser1NavigateComplete2(f, u);
  };
  WebBrowser1.OnProcessGone = [this] { WebBrowser1ProcessGone(); };
  WebBrowser1.OnNavigateError = [this](auto& u, bool& c) { WebBrowser1NavigateError(u, c); };
  WebBrowser1.OnNewWindow3 = [this](auto& r) { WebBrowser1NewWindow3(r); };
  WebBrowser1.OnFullScreen = [this](bool entering) { WebBrowser1FullScreen(entering); };
  WebBrowser1.OnMicrophoneRequest = [this](auto& host, auto answer) {
    microphone_.Request(host, std::move(answer));
  };
  WebBrowser1.OnMicrophoneQuery = [this](auto& host, auto& state) {
    state = microphone_.State(host);
  };
  OnResize = [this] { FormResize(); };

  FormCreate();
}

void TForm2::FormCreate() {
  FMaximized = false;
  FWorkArea = GetToolkit().WorkArea();
  FRestoreScale = 0.8F;
  SetWidth(Scaled(FWorkArea.width, FRestoreScale));
  SetHeight(Scaled(FWorkArea.height, FRestoreScale));
  GraphicControl15.Hide();
  WebBrowser1.Hide();
  WebBrowser1.Navigate(browser::kBlankPage);
}

void TForm2::FormResize() {
  Repaint();
  FitBrowser();
}

// A page's fullscreen element reaches the monitor's edges: no overhang then.
void TForm2::FitBrowser() {
  const int overhang = FFullScreen ? 0 : browser::kBrowserOverhang;
  WebBrowser1.SetTop(-overhang);
  WebBrowser1.SetLeft(-overhang);
  WebBrowser1.SetHeight(Panel2.Height() + 2 * overhang);
  WebBrowser1.SetWidth(Panel2.Width() + 2 * overhang);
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

// In one step: a window manager may keep the work area's width with the old height as the
// size to restore to.
void TForm2::FillWorkArea() {
  FMaximized = true;
  SetBounds(FWorkArea.left, FWorkArea.top, FWorkArea.width, FWorkArea.height);
}

void TForm2::SetWindowMode(WindowMode mode) {
  if (mode == WindowMode::Restore || (mode == WindowMode::Toggle && FMaximized)) {
    Restore();
  } else if (mode == WindowMode::FillWorkArea || mode == WindowMode::Toggle) {
    FillWorkArea();
  }
  GraphicControl12.SetVisible(!FMaximized);
  GraphicControl15.SetVisible(FMaximized);
  FitBrowser();
}

void TForm2::StartGame(std::int32_t channel, std::string title, const std::string& address) {
  if (FFullScreen) WebBrowser1.ExitFullScreen();
  Application().OnMessage = [this](ui::Message& m, bool& handled) { AEMessage(m, handled); };
  FChannel = channel;
  FTitleText = std::move(title);
  gameAddress_ = address;
  pages_.Load(address);
  FGameStarted = true;
  if (address.find("windowsize=max") != std::string::npos) SetWindowMode(WindowMode::FillWorkArea);
  if (RulesOf(FChannel).traditionalCaptions) {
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
  if (auto label = ServerLabel(URL, FTitleText)) Label1.SetCaption(*label);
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

void TForm2::WebBrowser1NavigateComplete2(const browser::Frame& pDisp, const std::string& URL) {
  pages_.NavigateComplete2(pDisp, URL);
}

// Only the page comes back: geometry, title, tray and filter stay as they are, and the game is
// not started a second time.
void TForm2::WebBrowser1ProcessGone() {
  if (!FGameStarted) return;
  pages_.ProcessGone(gameAddress_, {kStoppedText, kReloadText, gameAddress_},
                     GetToolkit().TickCount());
}

void TForm2::WebBrowser1NavigateError(const std::string& URL, bool& Cancel) {
  if (!FGameStarted) return;
  Cancel = pages_.PageFailed(URL, {kUnreachableText, kReloadText, URL});
}

void TForm2::WebBrowser1NewWindow3(const browser::NewWindowRequest& Request) {
  OpenNewWindow(GetToolkit(), Request);
}

// The engine makes the window cover its monitor and back; the title bar makes way meanwhile,
// and the window's size, place and fill mode are its own again afterwards.
void TForm2::WebBrowser1FullScreen(bool Entering) {
  FFullScreen = Entering;
  Panel1.SetVisible(!Entering);
  FitBrowser();
}

// Every queued message of the process passes here once the game has started.
void TForm2::AEMessage(ui::Message& Msg, bool& Handled) {
  ui::Toolkit& toolkit = GetToolkit();
  if (Msg.message == ui::kWmKeyDown) {
    const bool ctrlN = ui::IsCtrlNKeyDown(Msg);
    if (ctrlN) Handled = true;
    BrowserKeys(Msg, ctrlN, Handled);
    GameKeys(Msg, Handled);
  }
  if (ui::IsRightButtonMessage(Msg.message) && toolkit.IsChild(WebBrowser1.Handle(), Msg.hwnd)) {
    Handled = true;
  }
}

// The page gets dialog-style keys and, once the browser yields its in-place object, the
// browser's own accelerators: not Backspace and the arrows, which the page handles itself, and
// not the keys the window gives a meaning of its own (the browser would open a window for
// Ctrl+N and reload a second time for F5).
void TForm2::BrowserKeys(const ui::Message& Msg, bool ctrlN, bool& Handled) {
  if (!WebBrowser1.TakeDialogKey(Msg)) return;
  Handled = true;
  if (WebBrowser1.Busy()) return;
  if (!FInPlaceObject) FInPlaceObject = WebBrowser1.QueryInPlaceActiveObject();
  const bool pageKey =
      Msg.wParam == ui::kVkBack || Msg.wParam == ui::kVkLeft || Msg.wParam == ui::kVkRight;
  const bool windowKey = ctrlN || Msg.wParam == ui::kVkF5 || Msg.wParam == ui::kVkF9;
  if (FInPlaceObject && !pageKey && !windowKey) FInPlaceObject->TranslateKey(Msg);
}

// By the key alone: modifiers do not matter. Enter and Escape are reported not handled so that
// they go on to the window they were aimed at: to the dialog manager they are a dialog's OK and
// Cancel, which a page would never see. The browser still has each once: a key it took in
// BrowserKeys goes to the page whatever the filter says.
void TForm2::GameKeys(const ui::Message& Msg, bool& Handled) {
  switch (Msg.wParam) {
    case ui::kVkReturn:
    case ui::kVkEscape:
      Handled = false;
      break;
    case ui::kVkF5:
      RefreshGame();
      Handled = true;
      break;
    case ui::kVkF9:
      if (!FGameStarted) break;
      if (Visible()) {
        HideToTray();
      } else {
        BringBack();
      }
      Handled = true;
      break;
    default:
      break;
  }
}

// Reloading the current document would load the blank page again while the game page is on
// its way, or the local page that stands in for it: the game page is loaded instead.
void TForm2::RefreshGame() {
  if (auto address = pages_.AddressToReload()) {
    pages_.Load(*address);
  } else {
    WebBrowser1.Refresh2();
  }
}

// A desktop without a notification area could never show the window again: it is only
// minimised there.
void TForm2::HideToTray() {
  if (FFullScreen) WebBrowser1.ExitFullScreen();
  if (!TrayIcon1.HasNotificationArea()) {
    Minimize();
    return;
  }
  TrayIcon1.SetVisible(true);
  Hide();
}

void TForm2::BringBack() {
  Show();
  TrayIcon1.SetVisible(false);
}

void TForm2::GraphicControl14Click() {
  const ui::Point corner = GraphicControl13.ScreenOrigin();
  PopupMenu1.Popup(corner.x + kMenuOffsetX, corner.y + kMenuOffsetY);
}

void TForm2::N3Click() {
  Form3.SetLeft(Left() + Width() - kCacheDialogFromRight);
  Form3.SetTop(Top() + kCacheDialogFromTop);
  Form3.ShowModal();
}

void TForm2::ConfirmExit() {
  if (!RulesOf(FChannel).asksBeforeExit || AskYesNo(Label3.Caption(), Label2.Caption())) Quit();
}

void TForm2::Quit() {
  WebBrowser1.Stop();
  Close();
  Application().Exit(0);
}

void TForm2::CloseRequested() {
  Raise([this] { ConfirmExit(); });
}

// Stray paints can leave the title bar half drawn: a paint forces a full repaint of the bar,
// at most once per interval, so the nested paint this causes forces nothing more.
void TForm2::Panel1WndProc(std::uint32_t Msg) {
  if (Msg != ui::kWmPaint) return;
  const std::uint32_t now = GetToolkit().TickCount();
  if (now - FLastPanel1Refresh < kPanel1RefreshInterval) return;
  FLastPanel1Refresh = now;
  Panel1.Repaint();
}

// The strip moves a restored window with the left button; a full one stays put.
void TForm2::Panel1MouseDown(ui::MouseButton Button) {
  if (!FMaximized && Button == ui::MouseButton::Left) BeginMoveDrag();
}

// All four edges and corners size the window; the top band moves it while restored.
std::optional<std::intptr_t> TForm2::HitTest(ui::Point p) const {
  const ui::Rect r = BoundsRect();
  const bool left = p.x <= r.left + kSizingBand;
  const bool right = p.x >= r.left + r.width - kSizingBand;
  const bool top = p.y <= r.top + kSizingBand;
  const bool bottom = p.y >= r.top + r.height - kSizingBand;
  if (right && bottom) return ui::kHtBottomRight;
  if (left && bottom) return ui::kHtBottomLeft;
  if (left && top) return ui::kHtTopLeft;
  if (right && top) return ui::kHtTopRight;
  if (right) return ui::kHtRight;
  if (bottom) return ui::kHtBottom;
  if (p.x >= r.left && left) return ui::kHtLeft;
  if (p.y > r.top && top) return ui::kHtTop;
  if (p.x >= r.left && p.x <= r.left + r.width && p.y >= r.top && p.y <= r.top + kTitleBarHeight &&
      !FMaximized) {
    return ui::kHtCaption;
  }
  return std::nullopt;
}
