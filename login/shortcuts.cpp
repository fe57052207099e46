/*
 * Puts links to the running executable on the desktop and in the programs folder; FormCreate calls
 * it for channels whose rules ask for shortcuts.
 */
#include "login/enter_form.h"
#include "ui/application.h"
#include "ui/shell.h"
#include "ui/toolkit.h"

namespace {
constexpr const char* kLinkName = "【VesharaWEB】极速登录器";
}

void TForm1::CreateShortcuts() {
  ui::Shell& shell = Application().GetToolkit().GetShell();
  const std::string target = shell.ModuleFileName();
  const std::string folder = target.substr(0, target.rfind(shell.PathSeparator()));
  const auto desktop = shell.SpecialFolder(ui::ShellFolder::Desktop);
  const auto programs = shell.SpecialFolder(ui::ShellFolder::Programs);
  // Started from the desktop itself: a link beside the executable would only clutter it.
  if (desktop && folder == *desktop) return;
  // The two folders are looked up independently, so when one is unavailable the other still gets
  // its link.
  if (desktop) shell.CreateShortcut(target, *desktop, kLinkName);
  if (programs) shell.CreateShortcut(target, *programs, kLinkName);
}
