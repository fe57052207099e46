#include "ui/win32/browser_emulation.h"

#include <windows.h>

#include "ui/win32/text.h"

namespace ui::win32 {

void SetBrowserEmulation(const std::string& modulePath, std::uint32_t mode) {
  const std::wstring path = Widen(modulePath);
  const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  if (name.empty()) return;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kBrowserEmulationKey, 0, nullptr, 0, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  const DWORD value = mode;
  RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                 sizeof value);
  RegCloseKey(key);
}

}  // namespace ui::win32
