#pragma once

#include <string>

namespace win32_test {

// What a .lnk file says, read back through the shell's link object; empty when it cannot be
// read.
struct ShellLinkInfo {
  std::wstring target;
  std::wstring description;
};
ShellLinkInfo ReadShellLink(const std::wstring& path);

}  // namespace win32_test
