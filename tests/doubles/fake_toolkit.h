#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "doubles/fake_url_cache.h"
#include "ui/browser/browser_peer.h"
#include "ui/menu.h"
#include "ui/shell.h"
#include "ui/toolkit.h"
#include "ui/tray.h"

namespace fake {

class FakeToolkit;

class FakeWidget : public virtual ui::WidgetPeer {
 public:
  FakeWidget(FakeToolkit& toolkit, ui::WindowHandle parent, ui::PeerEvents* events = nullptr);
  void SetBounds(const ui::Rect& bounds) override { bounds_ = bounds; }
  ui::Rect Bounds() const override { return bounds_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void SetText(std::string_view text) override { text_ = text; }
  std::string Text() const override { return text_; }
  void SetColor(ui::Color color) override { color_ = color; }
  void SetFocus() override;
  ui::WindowHandle Handle() const override { return handle_; }
  void Invalidate(const ui::Rect& area) override { invalidated.push_back(area); }
  void Update() override { ++updates; }
  void SetMouseCapture(bool on) override { captured = on; }
  void SetFont(const ui::Font& value) override { font = value; }
  void SetTabOrder(std::span<ui::WidgetPeer* const> children) override;

  std::vector<ui::Rect> invalidated;
  int updates = 0;
  bool captured = false;
  std::optional<ui::Font> font;
  // The children's handles in the tab order last given.
  std::vector<ui::WindowHandle> tabOrder;

  // What the window system reports of a windowed control's own surface.
  void Paint(ui::Canvas& canvas) { events_->PeerPaint(canvas); }
  void Mouse(const ui::MouseEvent& event) { events_->PeerMouse(event); }
  // A native button pressed and released.
  void Click() { events_->PeerClicked(); }

  bool visible() const { return visible_; }
  ui::Color color() const { return color_; }

 protected:
  FakeToolkit& toolkit_;
  ui::PeerEvents* events_;

 private:
  ui::WindowHandle handle_;
  ui::Rect bounds_;
  bool visible_ = false;
  std::string text_;
  ui::Color color_;
};

class FakeForm : public FakeWidget, public ui::FormPeer {
 public:
  FakeForm(FakeToolkit& toolkit, ui::PeerEvents& events) : FakeWidget(toolkit, 0, &events) {}
  void SetMinimumSize(int width, int height) override { minimum_ = {0, 0, width, height}; }
  void Minimize() override { ++minimized; }
  void Repaint() override { ++repaints; }
  void SetBorderless(bool value) override { borderless = value; }
  void BeginMoveDrag() override { ++moveDrags; }
  void SetColorKey(std::optional<ui::Color> key) override { colorKey = key; }
  void SetDialogFrame(ui::FormPeer& owner) override { dialogOwner = &owner; }
  void SetBusyCursor(bool busy) override { busyCursor.push_back(busy); }
  void Prepare() override { ++prepared; }
  // The platform's own answer for whatever the form leaves alone: the client area.
  void DefaultWindowProc(ui::WindowMessage& message) override { message.result = 1; }
  void WindowProc(ui::WindowMessage& message) { events_->PeerWindowProc(message); }
  // What the window manager does when the user presses the frame's close box.
  void RequestClose() { events_->PeerCloseRequested(); }

  int minimized = 0;
  int repaints = 0;
  bool borderless = false;
  int moveDrags = 0;
  std::optional<ui::Color> colorKey;
  ui::FormPeer* dialogOwner = nullptr;
  std::vector<bool> busyCursor;
  int prepared = 0;

 private:
  ui::Rect minimum_;
};

// Records what is painted: "bitmap WxH red R at x,y WxH clip x,y WxH", R the first pixel's.
class FakeCanvas : public ui::Canvas {
 public:
  void DrawBitmap(const ui::Bitmap& bitmap, const ui::Rect& dest, const ui::Rect& clip,
                  std::optional<ui::Color> transparent) override;
  void DrawText(std::string_view text, const ui::Rect& dest, const ui::Rect& clip,
                const ui::Font& font, ui::Color color, bool wordWrap) override;
  std::vector<std::string> draws;
};

class FakeCheckBox : public FakeWidget, public ui::CheckBoxPeer {
 public:
  using FakeWidget::FakeWidget;
  void SetChecked(bool value) override { checked = value; }
  bool Checked() const override { return checked; }
  bool checked = false;
};

class FakeListBox : public FakeWidget, public ui::ListBoxPeer {
 public:
  using FakeWidget::FakeWidget;
  void SetItemHeight(int height) override { itemHeight = height; }
  void AddItem(std::string_view text) override { items.emplace_back(text); }
  std::size_t ItemCount() const override { return items.size(); }
  std::string Item(std::size_t index) const override { return items.at(index); }
  int itemHeight = 0;
  std::vector<std::string> items;
};

class FakeTray : public ui::TrayPeer {
 public:
  // Listed in registry while it exists.
  FakeTray(ui::TrayEvents& events, std::vector<FakeTray*>& registry)
      : events_(events), registry_(registry) {
    registry_.push_back(this);
  }
  ~FakeTray() override { std::erase(registry_, this); }
  FakeTray(const FakeTray&) = delete;
  FakeTray& operator=(const FakeTray&) = delete;
  void SetIcon(const ui::Bitmap& value) override { icon = value; }
  void SetHint(std::string_view value) override { hint = value; }
  void SetMenu(std::span<const ui::MenuLine> lines) override {
    menu.clear();
    for (const auto& line : lines) menu.push_back(line.caption);
  }
  void SetVisible(bool value) override { visible = value; }
  bool HasNotificationArea() const override { return notificationArea; }
  // What the shell reports when the player clicks the icon or picks from its menu.
  void Click() { events_.TrayClicked(); }
  void Choose(std::size_t index) { events_.TrayMenuChosen(index); }

  ui::Bitmap icon;
  std::string hint;
  std::vector<std::string> menu;
  bool visible = false;
  bool notificationArea = true;

 private:
  ui::TrayEvents& events_;
  std::vector<FakeTray*>& registry_;
};

// A popup menu as the toolkit was asked to show it.
struct ShownMenu {
  std::vector<std::string> rows;  // "caption" or "caption<TAB>shortcut"
  ui::Point at;
  std::function<void(std::size_t)> chosen;
};

struct Question {
  ui::FormPeer* owner;
  std::string text;
  std::string title;
};

// What a page offers the document model.
struct FakePage {
  std::string title;
  std::string compatMode = "CSS1Compat";
  bool hasBody = true;
  bool hasDocumentElement = true;
  bool hasWindow = true;
  bool byNameFails = false;
};

// A scripted browser: records what the window asks of it and raises the events a test asks for.
class FakeBrowser : public FakeWidget, public browser::BrowserPeer {
 public:
  FakeBrowser(FakeToolkit& toolkit, ui::WindowHandle parent, browser::BrowserEvents& events);

  void Navigate(const std::string& url) override;
  void Stop() override { calls.push_back("Stop"); }
  void Refresh2() override { calls.push_back("Refresh2"); }
  bool Busy() const override { return busy; }
  std::unique_ptr<browser::HtmlDocument> Document() override;
  std::string CompatModeByName() override;
  std::unique_ptr<browser::HtmlStyle> StyleByName(browser::DocumentPart part) override;
  // Takes key messages for its own windows while takesKeys is set.
  bool TakeDialogKey(const ui::Message& msg) override;
  std::unique_ptr<browser::InPlaceActiveObject> QueryInPlaceActiveObject() override;
  void ExitFullScreen() override { calls.push_back("ExitFullScreen"); }

  // Raises BeforeNavigate2 and returns whether the handler cancelled the navigation.
  bool RaiseBeforeNavigate(const std::string& url);
  void RaiseNavigateComplete(const std::string& url, bool topLevel = true);
  void RaiseDocumentComplete(const std::string& url, bool topLevel = true);
  void RaiseDownloadComplete() { browserEvents_.DownloadComplete(); }
  void RaiseProcessGone() { browserEvents_.ProcessGone(); }
  // Raises NavigateError and returns whether the handler kept the engine's error page away.
  bool RaiseNavigateError(const std::string& url);
  // Raises BeforeUnload and returns whether the page is left without asking.
  bool RaiseBeforeUnload();
  void RaiseNewWindow(const browser::NewWindowRequest& request) {
    browserEvents_.NewWindow3(request);
  }
  void RaiseFullScreen(bool entering) { browserEvents_.FullScreen(entering); }
  // Raises MicrophoneRequest; its answer, when it comes, is appended to microphoneAnswers.
  void RaiseMicrophoneRequest(const std::string& host) {
    browserEvents_.MicrophoneRequest(
        host, [this](bool allowed) { microphoneAnswers.push_back(allowed); });
  }
  browser::PermissionState RaiseMicrophoneQuery(const std::string& host) {
    auto state = browser::PermissionState::Prompt;
    browserEvents_.MicrophoneQuery(host, state);
    return state;
  }

  // A window inside the page, as the engine's own child windows are.
  ui::WindowHandle PageWindow() const { return pageWindow_; }
  std::vector<std::string> Navigations() const;

  // "Navigate <url>", "Stop", "Refresh2", "TranslateKey <key>", "ExitFullScreen", in order.
  std::vector<std::string> calls;
  bool takesKeys = true;
  bool yieldsInPlaceObject = true;
  int inPlaceObjectQueries = 0;
  // "script: <code>" and "<element>.style.<property>=<value>", in order.
  std::vector<std::string> pageWrites;
  bool busy = false;
  std::vector<bool> microphoneAnswers;
  // Like the ActiveX control, raise BeforeNavigate2 from inside Navigate.
  bool raiseBeforeNavigateOnNavigate = false;
  std::optional<FakePage> page = FakePage{};

 private:
  browser::BrowserEvents& browserEvents_;
  ui::WindowHandle pageWindow_;
};

class FakeShell : public ui::Shell {
 public:
  std::string ModuleFileName() override { return moduleFileName; }
  char PathSeparator() const override { return '/'; }
  std::optional<std::string> SpecialFolder(ui::ShellFolder folder) override {
    return folder == ui::ShellFolder::Desktop ? desktop : programs;
  }
  void CreateShortcut(const std::string& target, const std::string& folder,
                      const std::string& name) override {
    shortcuts.push_back(folder + "/" + name + " -> " + target);
  }
  void OpenInWebBrowser(const std::string& url) override { webBrowserOpened.push_back(url); }

  std::string moduleFileName = "/opt/vesharaweb/vesharaweb";
  std::optional<std::string> desktop = "/home/player/Desktop";
  std::optional<std::string> programs = "/home/player/.local/share/applications";
  std::vector<std::string> shortcuts;
  std::vector<std::string> webBrowserOpened;
};

class FakeToolkit : public ui::Toolkit {
 public:
  void Initialize() override { ++initialized; }
  std::unique_ptr<ui::FormPeer> CreateForm(ui::PeerEvents& events) override;
  std::unique_ptr<ui::WidgetPeer> CreateWidget(ui::WidgetKind kind, ui::WidgetPeer& parent,
                                               ui::PeerEvents& events) override;
  std::unique_ptr<browser::BrowserPeer> CreateBrowser(ui::WidgetPeer& parent,
                                                      browser::BrowserEvents& events) override;
  std::unique_ptr<ui::CheckBoxPeer> CreateCheckBox(ui::WidgetPeer& parent,
                                                   ui::PeerEvents& events) override {
    return std::make_unique<FakeCheckBox>(*this, parent.Handle(), &events);
  }
  std::unique_ptr<ui::ListBoxPeer> CreateListBox(ui::WidgetPeer& parent,
                                                 ui::PeerEvents& events) override {
    return std::make_unique<FakeListBox>(*this, parent.Handle(), &events);
  }
  std::unique_ptr<ui::TrayPeer> CreateTrayIcon(ui::TrayEvents& events) override;
  void RunMessageLoop(ui::ApplicationObject& application) override;
  void QuitMessageLoop() override { ++quits; }
  void RunModal(ui::ApplicationObject& application, ui::FormPeer& form) override;
  void PopupMenu(std::span<const ui::MenuLine> lines, ui::Point at,
                 std::function<void(std::size_t)> chosen) override;
  bool AskYesNo(ui::FormPeer& owner, std::string_view text, std::string_view title) override {
    questions.push_back({&owner, std::string(text), std::string(title)});
    return answerYes;
  }
  // The teardown waits for FinishExit: the caller's frames still use the windows.
  void ExitProcess(int code, std::function<void()> teardown) override {
    exitCodes.push_back(code);
    pendingTeardown = std::move(teardown);
  }
  void Post(std::function<void()> task) override { posted.push_back(std::move(task)); }
  // What the message loop does next: the tasks posted so far, in order.
  void RunPosted() {
    for (auto& task : std::exchange(posted, {})) task();
  }
  void FinishExit() {
    if (auto teardown = std::exchange(pendingTeardown, nullptr)) teardown();
  }
  std::uint32_t TickCount() override { return tickCount; }
  std::unique_ptr<ui::UrlCache> OpenUrlCache() override {
    return std::make_unique<UrlCacheSession>(urlCache);
  }
  void ShowErrorMessage(std::string_view text) override {
    errors.emplace_back(text);
    if (whileShowingError) whileShowingError();
  }
  ui::Rect WorkArea() override { return workArea; }
  ui::Rect ScreenRect() override { return screen; }
  bool IsChild(ui::WindowHandle parent, ui::WindowHandle child) override;
  ui::Shell& GetShell() override { return shell; }
  // Every picture decodes to one opaque pixel whose red is the data's size, mod 256.
  ui::Bitmap DecodeImage(std::span<const std::uint8_t> data) override {
    return {1, 1, {static_cast<std::uint8_t>(data.size()), 0, 0, 255}};
  }
  std::optional<std::array<std::uint8_t, 6>> AdapterAddress(std::uint8_t lana) override {
    const auto it = adapters.find(lana);
    if (it == adapters.end()) return std::nullopt;
    return it->second;
  }

  ui::WindowHandle NewHandle(ui::WindowHandle parent);

  std::map<std::uint8_t, std::array<std::uint8_t, 6>> adapters;
  ui::Rect workArea{0, 0, 1920, 1040};
  ui::Rect screen{0, 0, 1920, 1080};
  // Runs inside RunMessageLoop, standing for what the user does while the loop runs.
  std::function<void(ui::ApplicationObject&)> whileRunning;
  std::function<void(ui::WidgetKind)> beforeCreateWidget;
  std::function<void()> beforeCreateBrowser;
  // Runs inside ShowErrorMessage: the error's dialog is modal, the rest of the process goes on.
  std::function<void()> whileShowingError;
  // Runs inside RunModal, standing for what the user does in the modal form.
  std::function<void(ui::ApplicationObject&, ui::FormPeer&)> whileModal;
  FakeShell shell;
  FakeUrlCache urlCache;
  std::uint32_t tickCount = 0;
  bool answerYes = false;

  std::vector<FakeTray*> trays;
  std::vector<ShownMenu> menus;
  std::vector<Question> questions;
  std::vector<int> exitCodes;
  std::function<void()> pendingTeardown;
  std::vector<std::function<void()>> posted;
  std::vector<ui::FormPeer*> modalRuns;

  int initialized = 0;
  int quits = 0;
  std::vector<std::string> errors;
  std::vector<FakeForm*> forms;
  std::vector<FakeBrowser*> browsers;
  ui::WindowHandle focused = 0;

 private:
  std::map<ui::WindowHandle, ui::WindowHandle> parents_;
  ui::WindowHandle nextHandle_ = 1;
};

}  // namespace fake
