#include "ui/win32/win32_shell.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "ui/win32/com_ptr.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

// Writes the link with its own COM objects; they are gone before the caller uninitialises COM.
void SaveLink(const std::string& target, const std::string& folder, const std::string& path) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.PutVoid()))) {
    return;
  }
  link->SetPath(Widen(target).c_str());
  link->SetDescription(Widen(folder).c_str());
  link->SetShowCmd(SW_SHOW);
  if (auto file = link.As<IPersistFile>(IID_IPersistFile)) file->Save(Widen(path).c_str(), TRUE);
}

}  // namespace

std::string Win32Shell::ModuleFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

std::optional<std::string> Win32Shell::SpecialFolder(ShellFolder folder) {
  const int id = folder == ShellFolder::Desktop ? CSIDL_DESKTOPDIRECTORY : CSIDL_PROGRAMS;
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path))) return std::nullopt;
  return Narrow(path);
}

// Each link initialises COM for itself, so the calls are balanced whatever the thread had.
void Win32Shell::CreateShortcut(const std::string& target, const std::string& folder,
                                const std::string& name) {
  if (FAILED(CoInitialize(nullptr))) return;
  SaveLink(target, folder, folder + PathSeparator() + name + ".lnk");
  CoUninitialize();
}

// What the system opens for the address: the player's default browser, not a window of the
// control's own engine. With no browser for it the shell would show an error box of its own.
// Without SEE_MASK_NOASYNC a DDE conversation with an older browser ends in this thread's own
// message loop, not in one inside this call.
void Win32Shell::OpenInWebBrowser(const std::string& url) {
  const std::wstring address = Widen(url);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = address.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
}

}  // namespace ui::win32
