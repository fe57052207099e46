#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "controls/my_image.h"
#include "login/launch_state.h"
#include "pages/page_keeper.h"
#include "settings/build_settings.h"
#include "ui/browser/web_browser.h"
#include "ui/form.h"
#include "ui/graphic_control.h"
#include "ui/message.h"

class TForm2;

// The login window: shows the operator's login page and hands the game address over to the
// game window.
class TForm1 : public ui::Form {
 public:
  // The game window is created after this one: gameWindow is the start-up's slot for it,
  // filled before the message loop runs and so before any hand-over.
  TForm1(ui::ApplicationObject& application, const BuildSettings& build, TForm2* const& gameWindow);

  // The background picture, which gives the window its outline.
  ui::Picture Image1;
  // Holds the browser and clips its edges.
  ui::Panel Panel1;
  // Shows the login page.
  browser::WebBrowser WebBrowser1;
  // Holds the close button.
  ui::Panel Panel_CloseBtn;
  // The close button.
  TGraphicControl1 GraphicControl11;
  // Holds the minimise button.
  ui::Panel Panel3;
  // The minimise button.
  TGraphicControl1 GraphicControl15;
  // Test mode only: the login address to load.
  ui::Edit Edit1;
  // Test mode only: loads the address in Edit1.
  ui::Button Button1;
  // The version line.
  ui::Label Label1;
  // The emblem below the browser.
  ui::Picture Image2;

  void FormCreate();
  void WebBrowser1BeforeNavigate2(const std::string& URL, bool& Cancel);
  void WebBrowser1NavigateComplete2(const browser::Frame& pDisp, const std::string& URL);
  void WebBrowser1DocumentComplete(const browser::Frame& pDisp, const std::string& URL);
  void WebBrowser1ProcessGone();
  void WebBrowser1NavigateError(const std::string& URL, bool& Cancel);
  void WebBrowser1NewWindow3(const browser::NewWindowRequest& Request);
  void RunScript(std::string_view script);
  void Button1Click();
  void AEMessage(ui::Message& Msg, bool& Handled);
  void GraphicControl11Click();
  void GraphicControl15Click();
  void CreateShortcuts();
  std::string GetOneMac(std::uint8_t lana);

  const LaunchState& Launch() const { return launch_; }

 protected:
  std::optional<std::intptr_t> HitTest(ui::Point p) const override;

 private:
  void PlaceOnWorkArea();

  const BuildSettings& build_;
  TForm2* const& Form2;
  // Set while the window is constructed, before its creation handler runs.
  LaunchState launch_;
  // The login page: the channel's login address, or in test mode the address last typed.
  std::string loginAddress_ = browser::kBlankPage;
  PageKeeper pages_{WebBrowser1};
};
