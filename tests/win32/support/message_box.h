#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32_test {

// What a message box shows: its texts and whether an icon is among them (Wine keeps an empty
// icon control in a box without one).
struct BoxContents {
  std::vector<std::wstring> texts;
  bool icon = false;
};

// The message box this thread shows; null when none is shown.
HWND ShownMessageBox();
BoxContents ContentsOf(HWND box);

}  // namespace win32_test
