#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/build_settings.h"
#include "controls/my_image.h"
#include "ui/browser/page_keeper.h"
#include "ui/browser/web_browser.h"
#include "ui/form.h"
#include "ui/graphic_control.h"
#include "ui/message.h"

// The login window: shows the operator's login page and hands the game address over to the
// game window.
class TForm1 : public ui::Form {
 public:
  TForm1(ui::ApplicationObject& application, const BuildSettings& build);

  ui::Picture Image1;
  ui::Panel Panel1;
  browser::WebBrowser WebBrowser1;
  ui::Panel Panel_CloseBtn;
  TGraphicControl1 GraphicControl11;
  ui::Panel Panel3;
  TGraphicControl1 GraphicControl15;
  ui::Edit Edit1;
  ui::Button Button1;
  ui::Label Label1;
  ui::Picture Image2;

  void FormCreate();
  void WebBrowser1BeforeNavigate2(const std::string& URL, bool& Cancel);
  void WebBrowser1NavigateComplete2(const browser::Frame& pDisp, const std::string& URL);
  void WebBrowser1DocumentComplete(const browser::Frame& pDisp, const std::string& URL);
  void WebBrowser1ProcessGone();
  void WebBrowser1NavigateError(const std::string& URL, bool& Cancel);
  void RunScript(std::string_view script);
  void Button1Click();
  void AEMessage(ui::Message& Msg, bool& Handled);
  void GraphicControl11Click();
  void GraphicControl15Click();
  void CreateShortcuts();
  std::string GetOneMac(std::uint8_t lana);

 protected:
  void WndProc(ui::WindowMessage& Message) override;

 private:
  const BuildSettings& build_;
  // The login page: the channel's login address, or in test mode the address last typed.
  std::string FLoginAddress = "about:blank";
  browser::PageKeeper FPages{WebBrowser1};
};
