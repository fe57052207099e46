/*
 * Loads a .lnk file through the shell's COM link object and copies out its raw target path and
 * description, leaving each one empty when its step fails.
 */
#include "support/shell_link.h"

#include <windows.h>

#include <shlobj.h>

#include "ui/win32/com_ptr.h"

namespace win32_test {

ShellLinkInfo ReadShellLink(const std::wstring& path) {
  ShellLinkInfo info;
  if (FAILED(CoInitialize(nullptr))) return info;
  {
    // This inner block ends both COM pointers' lifetimes before CoUninitialize runs.
    ui::win32::ComPtr<IShellLinkW> link;
    CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                     link.PutVoid());
    auto file = link.As<IPersistFile>(IID_IPersistFile);
    wchar_t text[MAX_PATH] = {};
    if (file && SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
      if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) info.target = text;
      if (SUCCEEDED(link->GetDescription(text, MAX_PATH))) info.description = text;
    }
  }
  CoUninitialize();
  return info;
}

}  // namespace win32_test
