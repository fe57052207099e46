#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "ui/win32/browser_emulation.h"

namespace win32_test {

// The document mode the current user's registry asks of the browser controls of the program
// of this file name; none when it asks none.
inline std::optional<DWORD> BrowserEmulationFor(const std::wstring& program) {
  DWORD mode = 0;
  DWORD size = sizeof mode;
  if (RegGetValueW(HKEY_CURRENT_USER, ui::win32::kBrowserEmulationKey, program.c_str(),
                   RRF_RT_REG_DWORD, nullptr, &mode, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return mode;
}

}  // namespace win32_test
