#pragma once

#include <string>
#include <string_view>

namespace ui::win32 {

// The program's text is UTF-8; the Windows API takes UTF-16. Never through the ANSI code page.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace ui::win32
