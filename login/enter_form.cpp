#include "login/enter_form.h"

#include "app/launch_state.h"
#include "game/game_form.h"
#include "login/channel_table.h"
#include "ui/application.h"
#include "ui/input.h"

namespace {

constexpr const char* kBlankPage = "about:blank";
constexpr const char* kHandOverMarker = "client=pc";

constexpr const char* kLoadingScript =
    "document.write('<p align=\"center\"><font color=\"#cccccc\">loading……</font></p>')";
constexpr const char* kBackgroundScript = "document.body.style.backgroundColor='#0e0905';";
constexpr const char* kNoScrollScript = "document.body.scroll='no';";

}  // namespace

TForm1::TForm1(ui::ApplicationObject& application, const BuildSettings& build)
    : ui::Form(application),
      Panel1(*this),
      WebBrowser1(Panel1),
      Edit1(*this),
      Button1(*this),
      Label1(*this),
      build_(build) {
  SetCaption("VesharaWEB");
  SetColor(ui::Color::FromTColor(8873514));
  SetBounds(360, 125, 1135, 737);

  Label1.SetBounds(920, 582, 80, 13);
  Label1.SetCaption("version 1.0.0.12");
  Label1.SetFont({"Tahoma", 11}, ui::colors::kCream);

  Panel1.SetBounds(222, 146, 765, 395);
  Panel1.SetColor(ui::colors::kBlack);
  // The control overhangs its panel so that its own edges are clipped away.
  WebBrowser1.SetBounds(-3, -3, 770, 402);
  WebBrowser1.OnBeforeNavigate2 = [this](auto& u, bool& c) { WebBrowser1BeforeNavigate2(u, c); };
  WebBrowser1.OnNavigateComplete2 = [this](auto& f, auto& u) {
    WebBrowser1NavigateComplete2(f, u);
  };
  WebBrowser1.OnDocumentComplete = [this](auto& f, auto& u) { WebBrowser1DocumentComplete(f, u); };

  Edit1.SetBounds(120, 584, 366, 21);
  if (auto row1 = LookUpChannel(1, build)) Edit1.SetText(row1->loginAddress);
  Button1.SetBounds(492, 582, 93, 25);
  Button1.SetCaption("刷新（GO）");
  Button1.OnClick = [this] { Button1Click(); };

  ChannelIndex = build.channel;
  FirstBlankLoad = true;
  HandedOver = false;

  FormCreate();
  Show();
}

void TForm1::FormCreate() {
  Application().OnMessage = [this](ui::Message& m, bool& handled) { AEMessage(m, handled); };
  WebBrowser1.Navigate(kBlankPage);
  Edit1.Hide();
  Button1.Hide();

  std::string displayName = kTestDisplayName;
  if (ChannelIndex == 0) {
    WebBrowser1.Navigate(kBlankPage);
    Edit1.Show();
    Button1.Show();
  } else if (auto row = LookUpChannel(ChannelIndex, build_)) {
    WebBrowser1.Navigate(row->loginAddress);
    displayName = row->displayName;
  }
  ChannelTitle = displayName + kTitleSuffix;

  if (ChannelIndex != 40) CreateShortcuts();
}

void TForm1::WebBrowser1NavigateComplete2(const browser::Frame& /*pDisp*/, const std::string& URL) {
  if (!FirstBlankLoad) return;
  if (URL != kBlankPage) return;
  RunScript(kLoadingScript);
  RunScript(kBackgroundScript);
  RunScript(kNoScrollScript);
  FirstBlankLoad = false;
}

void TForm1::WebBrowser1DocumentComplete(const browser::Frame& /*pDisp*/,
                                         const std::string& /*URL*/) {
  if (HandedOver) return;
  if (WebBrowser1.Busy()) return;
  RunScript(kBackgroundScript);
  WebBrowser1.SetLeft(-3);
}

void TForm1::RunScript(std::string_view script) {
  auto document = WebBrowser1.Document();
  if (!document) return;
  auto window = document->ParentWindow();
  if (!window) return;
  window->ExecScript(script, "JavaScript");
}

void TForm1::Button1Click() { WebBrowser1.Navigate(Edit1.Text()); }

// The address is Unicode text throughout and reaches the game window unchanged.
void TForm1::WebBrowser1BeforeNavigate2(const std::string& URL, bool& Cancel) {
  if (URL.find(kHandOverMarker) == std::string::npos) return;
  WebBrowser1.Stop();
  WebBrowser1.Navigate(kBlankPage);
  Cancel = true;
  HandedOver = true;
  Form2->Show();
  Hide();
  Form2->StartGame(ChannelIndex, ChannelTitle, URL);
}

void TForm1::AEMessage(ui::Message& Msg, bool& Handled) {
  ui::Toolkit& toolkit = Application().GetToolkit();
  if (ui::IsCtrlNKeyDown(Msg, toolkit)) Handled = true;
  if (ui::IsRightButtonMessage(Msg.message) && toolkit.IsChild(WebBrowser1.Handle(), Msg.hwnd)) {
    Handled = true;
  }
}
