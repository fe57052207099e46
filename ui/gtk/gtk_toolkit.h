/*
 * Declares the GTK side of the toolkit interface: it creates peers, runs the loops and owns the
 * input pipeline those loops share. The peers handed out belong to the caller, and a parent passed
 * in must itself be a GTK peer. Initialize must succeed before a peer is made or a loop is run.
 */
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "ui/gtk/app_icon.h"
#include "ui/gtk/input_pipeline.h"
#include "ui/toolkit.h"

namespace ui::gtk {

class GtkShell;

// GTK 3 on X11, with WebKitGTK for the browser controls.
class GtkToolkit : public Toolkit {
 public:
  explicit GtkToolkit(AppIcon icon);
  // Defined in the source file, because GtkShell is incomplete here and unique_ptr needs the full
  // type to delete it.
  ~GtkToolkit() override;

  void Initialize() override;
  std::unique_ptr<FormPeer> CreateForm(PeerEvents& events) override;
  std::unique_ptr<WidgetPeer> CreateWidget(WidgetKind kind, WidgetPeer& parent,
                                           PeerEvents& events) override;
  std::unique_ptr<browser::BrowserPeer> CreateBrowser(WidgetPeer& parent,
                                                      browser::BrowserEvents& events) override;
  std::unique_ptr<CheckBoxPeer> CreateCheckBox(WidgetPeer& parent, PeerEvents& events) override;
  std::unique_ptr<ListBoxPeer> CreateListBox(WidgetPeer& parent, PeerEvents& events) override;
  std::unique_ptr<TrayPeer> CreateTrayIcon(TrayEvents& events) override;
  void RunMessageLoop(ApplicationObject& application) override;
  void QuitMessageLoop() override;
  void RunModal(ApplicationObject& application, FormPeer& form) override;
  void PopupMenu(std::span<const MenuLine> lines, Point at,
                 std::function<void(std::size_t)> chosen) override;
  bool AskYesNo(FormPeer& owner, std::string_view text, std::string_view title) override;
  void ExitProcess(int code, std::function<void()> teardown) override;
  void Post(std::function<void()> task) override;
  void ShowErrorMessage(std::string_view text) override;
  Rect WorkArea() override;
  Rect ScreenRect() override;
  bool IsChild(WindowHandle parent, WindowHandle child) override;
  std::uint32_t TickCount() override;
  Shell& GetShell() override;
  Bitmap DecodeImage(std::span<const std::uint8_t> data) override;
  std::optional<std::array<std::uint8_t, 6>> AdapterAddress(std::uint8_t lana) override;
  std::unique_ptr<UrlCache> OpenUrlCache() override;

 private:
  // Runs a dialog in GTK's own loop: its events bypass the application's filter.
  int RunSystemDialog(GtkDialog* dialog);

  // Must stay declared before shell_: members are initialised in this order, and the shell is
  // built from a copy of this one.
  AppIcon icon_;
  std::unique_ptr<GtkShell> shell_;
  // GDK's event handler holds this member's address while RunMessageLoop runs, so the toolkit must
  // outlive that call.
  InputPipeline input_;
  // The browsers after the first share its web process; cleared if it goes.
  WebKitWebView* firstView_ = nullptr;
};

}  // namespace ui::gtk
