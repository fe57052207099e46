#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "ui/peer.h"

namespace browser {
class BrowserEvents;
class BrowserPeer;
}  // namespace browser

namespace ui {

class ApplicationObject;
class Shell;
class TrayEvents;
class TrayPeer;
class UrlCache;
struct MenuLine;

// One window system: creates the native side of every control and offers the few OS services
// the windows use. The GTK and Win32 backends implement it; unit tests use a double.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  virtual void Initialize() = 0;
  virtual std::unique_ptr<FormPeer> CreateForm(PeerEvents& events) = 0;
  virtual std::unique_ptr<WidgetPeer> CreateWidget(WidgetKind kind, WidgetPeer& parent,
                                                   PeerEvents& events) = 0;
  virtual std::unique_ptr<browser::BrowserPeer> CreateBrowser(WidgetPeer& parent,
                                                              browser::BrowserEvents& events) = 0;
  virtual std::unique_ptr<CheckBoxPeer> CreateCheckBox(WidgetPeer& parent, PeerEvents& events) = 0;
  virtual std::unique_ptr<ListBoxPeer> CreateListBox(WidgetPeer& parent, PeerEvents& events) = 0;
  // The icon starts hidden.
  virtual std::unique_ptr<TrayPeer> CreateTrayIcon(TrayEvents& events) = 0;

  // Runs until QuitMessageLoop; every queued input message goes through
  // ApplicationObject::ProcessMessage before it is dispatched.
  virtual void RunMessageLoop(ApplicationObject& application) = 0;
  virtual void QuitMessageLoop() = 0;
  // Shows form and runs the message loop, filter included, until the form is hidden; the
  // application's other windows take no input meanwhile.
  virtual void RunModal(ApplicationObject& application, FormPeer& form) = 0;
  // Opens a popup menu with its top-left corner at a screen point and returns at once or once
  // it closed; chosen runs afterwards with the index of the row picked, if one was.
  virtual void PopupMenu(std::span<const MenuLine> lines, Point at,
                         std::function<void(std::size_t)> chosen) = 0;
  // A question with the buttons Yes and No and no icon, modal to owner; true for Yes. Runs the
  // system's own loop, which does not pass through the application's filter.
  virtual bool AskYesNo(FormPeer& owner, std::string_view text, std::string_view title) = 0;
  // Runs teardown, then ends the process with code through the runtime's normal exit, so its
  // exit handlers run. Does not return.
  virtual void ExitProcess(int code, std::function<void()> teardown) = 0;
  // Runs task from the message loop once what runs now has returned to it, before input that
  // waits.
  virtual void Post(std::function<void()> task) = 0;

  virtual void ShowErrorMessage(std::string_view text) = 0;
  // The desktop work area (screen less taskbars and panels) and the whole primary screen.
  virtual Rect WorkArea() = 0;
  virtual Rect ScreenRect() = 0;
  // True when child is a descendant of parent (never for the window itself).
  virtual bool IsChild(WindowHandle parent, WindowHandle child) = 0;
  // Milliseconds since some start; wraps around like GetTickCount.
  virtual std::uint32_t TickCount() = 0;
  virtual Shell& GetShell() = 0;
  // A PNG, GIF, BMP or ICO picture as pixels; empty when it cannot be read.
  virtual Bitmap DecodeImage(std::span<const std::uint8_t> data) = 0;
  // The hardware address of network adapter number lana; none when there is no such adapter.
  virtual std::optional<std::array<std::uint8_t, 6>> AdapterAddress(std::uint8_t lana) = 0;
  // The browser engine's URL cache, opened for one sweep.
  virtual std::unique_ptr<UrlCache> OpenUrlCache() = 0;
};

}  // namespace ui
