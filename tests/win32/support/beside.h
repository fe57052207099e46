#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32_test {

// A file in the folder of the test program, where the build puts the client and test files.
inline std::wstring BesideTests(std::wstring_view name) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.rfind(L'\\') + 1).append(name);
}

}  // namespace win32_test
