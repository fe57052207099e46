#include "ui/win32/win32_toolkit.h"

#include <windows.h>

#include <commctrl.h>
#include <nb30.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ui/application.h"
#include "ui/win32/browser_emulation.h"
#include "ui/win32/check_box_peer.h"
#include "ui/win32/container_peer.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/list_box_peer.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/popup_menu.h"
#include "ui/win32/text.h"
#include "ui/win32/tray_peer.h"
#include "ui/win32/web_browser_peer.h"
#include "ui/win32/wic_image.h"
#include "ui/win32/wininet_cache.h"

namespace ui::win32 {

namespace {

HWND ToWindow(WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

}  // namespace

Win32Toolkit::~Win32Toolkit() {
  if (oleInitialized_) OleUninitialize();
}

// The browser control needs OLE on this thread, in a single-threaded apartment, and reads the
// document mode asked of it when the first control is created, after this.
void Win32Toolkit::Initialize() {
  if (browserEmulation_) SetBrowserEmulation(shell_.ModuleFileName(), *browserEmulation_);
  if (!oleInitialized_) {
    if (FAILED(OleInitialize(nullptr))) throw std::runtime_error("Cannot initialise OLE.");
    oleInitialized_ = true;
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ContainerPeer::RegisterClasses();
}

std::unique_ptr<FormPeer> Win32Toolkit::CreateForm(PeerEvents& events) {
  return std::make_unique<Win32FormPeer>(events);
}

std::unique_ptr<WidgetPeer> Win32Toolkit::CreateWidget(WidgetKind kind, WidgetPeer& parent,
                                                       PeerEvents& events) {
  HWND container = dynamic_cast<WindowPeer&>(parent).Window();
  switch (kind) {
    case WidgetKind::Panel:
      return std::make_unique<PanelPeer>(container, events);
    case WidgetKind::Edit:
      return std::make_unique<WindowPeer>(CreateChildWindow(
          L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, container));
    case WidgetKind::Button:
      return std::make_unique<ButtonPeer>(container, events);
  }
  throw std::invalid_argument("Unknown kind of control.");
}

std::unique_ptr<browser::BrowserPeer> Win32Toolkit::CreateBrowser(WidgetPeer& parent,
                                                                  browser::BrowserEvents& events) {
  return std::make_unique<WebBrowserPeer>(dynamic_cast<WindowPeer&>(parent).Window(), events);
}

std::unique_ptr<CheckBoxPeer> Win32Toolkit::CreateCheckBox(WidgetPeer& parent, PeerEvents& events) {
  return std::make_unique<CheckBoxWindowPeer>(dynamic_cast<WindowPeer&>(parent).Window(), events);
}

std::unique_ptr<ListBoxPeer> Win32Toolkit::CreateListBox(WidgetPeer& parent,
                                                         PeerEvents& /*events*/) {
  return std::make_unique<ListBoxWindowPeer>(dynamic_cast<WindowPeer&>(parent).Window());
}

std::unique_ptr<TrayPeer> Win32Toolkit::CreateTrayIcon(TrayEvents& events) {
  return std::make_unique<NotifyIconPeer>(events);
}

void Win32Toolkit::RunMessageLoop(ApplicationObject& application) {
  MSG msg;
  while (DeliverNextMessage(application, msg)) {
  }
}

void Win32Toolkit::QuitMessageLoop() { PostQuitMessage(0); }

void Win32Toolkit::RunModal(ApplicationObject& application, FormPeer& form) {
  RunModalLoop(application, form);
}

// The menu belongs to our active window, so that it closes like any menu of that window; with
// none active, to a hidden window of ours brought to the foreground, as a menu needs.
void Win32Toolkit::PopupMenu(std::span<const MenuLine> lines, Point at,
                             std::function<void(std::size_t)> chosen) {
  HWND owner = GetActiveWindow();
  if (owner == nullptr) {
    // Kept for later menus; its handler returns false because it has no messages of its own to
    // handle.
    if (!menuOwner_) {
      menuOwner_ =
          std::make_unique<HiddenWindow>([](UINT, WPARAM, LPARAM, LRESULT&) { return false; });
    }
    owner = menuOwner_->Window();
    SetForegroundWindow(owner);
  }
  // The optional is tested, not the row, so row 0 counts as a choice; a menu that yields none
  // calls nothing.
  if (const auto row = TrackMenu(owner, lines, {at.x, at.y})) chosen(*row);
}

bool Win32Toolkit::AskYesNo(FormPeer& owner, std::string_view text, std::string_view title) {
  // A message box that cannot be shown returns 0, which counts as no.
  return MessageBoxW(ToWindow(owner.Handle()), Widen(text).c_str(), Widen(title).c_str(),
                     MB_YESNO) == IDYES;
}

void Win32Toolkit::ExitProcess(int code, std::function<void()> teardown) {
  // std::exit does not unwind the stack, so destructors of locals never run; whatever they would
  // release has to be released in teardown.
  teardown();
  std::exit(code);
}

// One message goes out per task and each message runs the oldest one: posting A then B gives two
// messages, the first running A, the second B. Nothing locks the queue and the window belongs to
// the thread that created it, so calls belong on the toolkit's own thread.
void Win32Toolkit::Post(std::function<void()> task) {
  constexpr UINT kRunPosted = WM_APP + 1;
  if (!poster_) {
    poster_ = std::make_unique<HiddenWindow>([this](UINT message, WPARAM, LPARAM, LRESULT&) {
      if (message != kRunPosted || posted_.empty()) return false;
      // Taken off the queue before it runs: a task may post another or pump messages itself, and
      // must not be found at the front again.
      auto next = std::move(posted_.front());
      posted_.pop_front();
      next();
      return true;
    });
  }
  posted_.push_back(std::move(task));
  PostMessageW(poster_->Window(), kRunPosted, 0, 0);
}

void Win32Toolkit::ShowErrorMessage(std::string_view text) {
  MessageBoxW(GetActiveWindow(), Widen(text).c_str(), L"VesharaWEB", MB_OK | MB_ICONERROR);
}

Rect Win32Toolkit::WorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

Rect Win32Toolkit::ScreenRect() {
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// A window is not its own child here: ::IsChild is true only for descendants, at whatever depth.
bool Win32Toolkit::IsChild(WindowHandle parent, WindowHandle child) {
  return parent != 0 && ::IsChild(ToWindow(parent), ToWindow(child)) != FALSE;
}

// Wraps to 0 after about 49.7 days; unsigned subtraction of two readings still gives the right
// interval across one wrap.
std::uint32_t Win32Toolkit::TickCount() { return GetTickCount(); }

Bitmap Win32Toolkit::DecodeImage(std::span<const std::uint8_t> data) { return DecodeWithWic(data); }

// The adapter is reset first, then asked for its status by the wildcard name; the status
// begins with the adapter's address.
std::optional<std::array<std::uint8_t, 6>> Win32Toolkit::AdapterAddress(std::uint8_t lana) {
  NCB reset{};
  reset.ncb_command = NCBRESET;
  reset.ncb_lana_num = lana;
  Netbios(&reset);

  std::array<UCHAR, 600> status{};
  NCB ask{};
  ask.ncb_command = NCBASTAT;
  ask.ncb_lana_num = lana;
  ask.ncb_callname[0] = '*';
  ask.ncb_buffer = status.data();
  ask.ncb_length = static_cast<WORD>(status.size());
  // Without a good status the buffer holds no address to copy.
  if (Netbios(&ask) != NRC_GOODRET) return std::nullopt;
  std::array<std::uint8_t, 6> address{};
  std::copy_n(status.begin(), address.size(), address.begin());
  return address;
}

std::unique_ptr<UrlCache> Win32Toolkit::OpenUrlCache() {
  return std::make_unique<UrlCacheEnumeration>(std::make_unique<WinInetCache>());
}

}  // namespace ui::win32
