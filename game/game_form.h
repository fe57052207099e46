#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/my_image.h"
#include "ui/browser/page_keeper.h"
#include "ui/browser/web_browser.h"
#include "ui/form.h"
#include "ui/graphic_control.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/tray.h"

// The game window: hosts the running game from the hand-over to the end of the process.
class TForm2 : public ui::Form {
 public:
  explicit TForm2(ui::ApplicationObject& application);

  ui::Panel Panel1;
  ui::Picture Image3;
  ui::Panel Panel3;
  ui::Picture Image4;
  TGraphicControl1 GraphicControl16;
  TGraphicControl1 GraphicControl14;
  TGraphicControl1 GraphicControl13;
  TGraphicControl1 GraphicControl12;
  TGraphicControl1 GraphicControl15;
  TGraphicControl1 GraphicControl11;
  // Holds the title's pictures and text and cuts a long title off; takes no pointer input, so
  // presses on it reach the strip.
  ui::Panel Panel4;
  ui::Picture Image2;
  ui::Picture Image1;
  ui::Label Label1;
  ui::Panel Panel2;
  browser::WebBrowser WebBrowser1;

  ui::MenuItem N1{"刷新", "F5"};
  ui::MenuItem N2{"隐藏/显示", "F9"};
  ui::MenuItem N3{"清理缓存"};
  ui::MenuItem N4{"重置窗口"};
  ui::MenuItem N5{"退出"};
  ui::MenuItem N6{"退出"};
  ui::MenuItem N7{"打开"};
  ui::PopupMenu PopupMenu1{Application(), {&N1, &N2, &N3, &N4, &N5}};
  ui::PopupMenu PopupMenu2{Application(), {&N6, &N7}};
  ui::TrayIcon TrayIcon1{Application(), PopupMenu2};
  // Never shown: the exit question's title and text.
  ui::Label Label2{*this};
  ui::Label Label3{*this};

  void FormCreate();
  void FormResize();
  void SetWindowMode(std::int32_t mode);
  void FitBrowser();
  void StartGame(std::int32_t channel, const std::string& title, const std::string& address);
  void WebBrowser1DocumentComplete(const browser::Frame& pDisp, const std::string& URL);
  void WebBrowser1DownloadComplete();
  void WebBrowser1NavigateComplete2(const browser::Frame& pDisp, const std::string& URL);
  void WebBrowser1ProcessGone();
  void WebBrowser1NavigateError(const std::string& URL, bool& Cancel);
  void AEMessage(ui::Message& Msg, bool& Handled);
  void Panel1MouseDown(ui::MouseButton Button);
  void Panel1DblClick() { SetWindowMode(2); }
  void Panel1WndProc(std::uint32_t Msg);
  void GraphicControl16Click() { HideToTray(); }
  void GraphicControl14Click();
  void GraphicControl13Click() { Minimize(); }
  void GraphicControl12Click() { SetWindowMode(1); }
  void GraphicControl15Click() { SetWindowMode(0); }
  void GraphicControl11Click() { ConfirmExit(); }
  void N1Click() { RefreshGame(); }
  void N2Click() { HideToTray(); }
  void N3Click();
  void N4Click() { SetWindowMode(0); }
  void N5Click() { ConfirmExit(); }
  void N6Click() { Quit(); }
  void N7Click() { BringBack(); }
  void TrayIcon1Click() { BringBack(); }

  void RefreshGame();
  void ConfirmExit();

  bool Maximized() const { return FMaximized; }
  bool GameStarted() const { return FGameStarted; }
  std::int32_t Channel() const { return FChannel; }

 protected:
  void WndProc(ui::WindowMessage& Message) override;
  // Alt+F4 or the taskbar's close: asked like the exit button, never just hidden.
  void CloseRequested() override;

 private:
  void Restore();
  void FillWorkArea();
  void HideScrollBars();
  void BrowserKeys(const ui::Message& Msg, bool ctrlN, bool& Handled);
  void GameKeys(const ui::Message& Msg, bool& Handled);
  void HideToTray();
  void BringBack();
  // Ends the process at once.
  void Quit();

  bool FMaximized = false;
  ui::Rect FWorkArea;
  float FRestoreScale = 0.8F;
  std::int32_t FChannel = 0;
  const std::string* FTitleText = nullptr;
  bool FGameStarted = false;
  // The address the hand-over gave: what the window loads again when its page died.
  std::string FGameAddress;
  browser::PageKeeper FPages{WebBrowser1};
  std::unique_ptr<browser::InPlaceActiveObject> FInPlaceObject;
  std::uint32_t FLastPanel1Refresh = 0;
};
