#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cache/clean_cache.h"
#include "controls/my_image.h"
#include "pages/microphone_question.h"
#include "pages/page_keeper.h"
#include "ui/browser/web_browser.h"
#include "ui/form.h"
#include "ui/graphic_control.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/tray.h"

// What SetWindowMode does with the window; any other value only brings the buttons and the
// browser in line with the window's state.
enum class WindowMode : std::int32_t { Restore = 0, FillWorkArea = 1, Toggle = 2 };

// The game window: hosts the running game from the hand-over to the end of the process.
class TForm2 : public ui::Form {
 public:
  // The cache cleaner is created before this window and shown beside it.
  TForm2(ui::ApplicationObject& application, TForm3& cacheCleaner);

  // The title bar.
  ui::Panel Panel1;
  // The title bar's strip picture.
  ui::Picture Image3;
  // Holds the title bar's buttons at its right end.
  ui::Panel Panel3;
  // The strip picture behind the buttons.
  ui::Picture Image4;
  // Hides the window to the tray.
  TGraphicControl1 GraphicControl16;
  // Opens the window menu.
  TGraphicControl1 GraphicControl14;
  // Minimises the window.
  TGraphicControl1 GraphicControl13;
  // Fills the work area; shown while the window is restored.
  TGraphicControl1 GraphicControl12;
  // Restores the window; shown while it fills the work area.
  TGraphicControl1 GraphicControl15;
  // Ends the game, after the exit question.
  TGraphicControl1 GraphicControl11;
  // Holds the title's pictures and text and cuts a long title off; takes no pointer input, so
  // presses on it reach the strip.
  ui::Panel Panel4;
  // The strip picture behind the title's end.
  ui::Picture Image2;
  // The game's icon.
  ui::Picture Image1;
  // The title: the page's title or the server label.
  ui::Label Label1;
  // Holds the browser below the title bar.
  ui::Panel Panel2;
  // Shows the game.
  browser::WebBrowser WebBrowser1;

  // The window menu: reload the game.
  ui::MenuItem N1{"刷新", "F5"};
  // The window menu: hide to the tray or show again.
  ui::MenuItem N2{"隐藏/显示", "F9"};
  // The window menu: open the cache cleaner.
  ui::MenuItem N3{"清理缓存"};
  // The window menu: restore the window.
  ui::MenuItem N4{"重置窗口"};
  // The window menu: end the game, after the exit question.
  ui::MenuItem N5{"退出"};
  // The tray menu: end the game at once.
  ui::MenuItem N6{"退出"};
  // The tray menu: show the window again.
  ui::MenuItem N7{"打开"};
  // The window menu, opened by GraphicControl14.
  ui::PopupMenu PopupMenu1{Application(), {&N1, &N2, &N3, &N4, &N5}};
  // The tray icon's menu.
  ui::PopupMenu PopupMenu2{Application(), {&N6, &N7}};
  // Shown while the window is hidden to the tray.
  ui::TrayIcon TrayIcon1{Application(), PopupMenu2};
  // Never shown: the exit question's title.
  ui::Label Label2{*this};
  // Never shown: the exit question's text.
  ui::Label Label3{*this};

  void FormCreate();
  void FormResize();
  void SetWindowMode(WindowMode mode);
  void FitBrowser();
  // The window keeps its own copy of the title, read again on every page load.
  void StartGame(std::int32_t channel, std::string title, const std::string& address);
  void WebBrowser1DocumentComplete(const browser::Frame& pDisp, const std::string& URL);
  void WebBrowser1DownloadComplete();
  void WebBrowser1NavigateComplete2(const browser::Frame& pDisp, const std::string& URL);
  void WebBrowser1ProcessGone();
  void WebBrowser1NavigateError(const std::string& URL, bool& Cancel);
  void WebBrowser1NewWindow3(const browser::NewWindowRequest& Request);
  void WebBrowser1FullScreen(bool Entering);
  void AEMessage(ui::Message& Msg, bool& Handled);
  void Panel1MouseDown(ui::MouseButton Button);
  void Panel1DblClick() { SetWindowMode(WindowMode::Toggle); }
  void Panel1WndProc(std::uint32_t Msg);
  void GraphicControl16Click() { HideToTray(); }
  void GraphicControl14Click();
  void GraphicControl13Click() { Minimize(); }
  void GraphicControl12Click() { SetWindowMode(WindowMode::FillWorkArea); }
  void GraphicControl15Click() { SetWindowMode(WindowMode::Restore); }
  void GraphicControl11Click() { ConfirmExit(); }
  void N1Click() { RefreshGame(); }
  void N2Click() { HideToTray(); }
  void N3Click();
  void N4Click() { SetWindowMode(WindowMode::Restore); }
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
  std::optional<std::intptr_t> HitTest(ui::Point p) const override;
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

  // The cache cleaner, which N3 shows beside this window.
  TForm3& Form3;
  bool FMaximized = false;
  // A page's element covers the monitor, the window with it.
  bool FFullScreen = false;
  // FWorkAreaWidth and FWorkAreaHeight, with the work area's place on the screen.
  ui::Rect FWorkArea;
  float FRestoreScale = 0.8F;
  std::int32_t FChannel = 0;
  std::string FTitleText;
  bool FGameStarted = false;
  // The address the hand-over gave: what the window loads again when its page died.
  std::string gameAddress_;
  PageKeeper pages_{WebBrowser1};
  // A voice chat's microphone, asked of the player.
  MicrophoneQuestion microphone_{GetToolkit(), *this};
  std::unique_ptr<browser::InPlaceActiveObject> FInPlaceObject;
  std::uint32_t FLastPanel1Refresh = 0;
};
