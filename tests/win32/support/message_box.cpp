/*
 * Finds the dialog the calling thread is showing and collects what its child controls display.
 * Both searches use window enumeration callbacks, which pass their result back through the LPARAM.
 */
#include "support/message_box.h"

#include "support/win32_fixture.h"

namespace win32_test {

namespace {

BOOL CALLBACK ReadChild(HWND child, LPARAM context) {
  auto* contents = reinterpret_cast<BoxContents*>(context);
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  // Buttons and hidden controls are skipped; returning TRUE carries the enumeration on.
  if (!IsWindowVisible(child) || std::wstring(name) != L"Static") return TRUE;
  if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    contents->icon = contents->icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
  } else {
    contents->texts.push_back(TextOf(child));
  }
  return TRUE;
}

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  // This is the system's class for dialogs, so other visible dialogs match too, and the last one
  // enumerated wins.
  if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
    *reinterpret_cast<HWND*>(found) = window;
  }
  return TRUE;
}

}  // namespace

HWND ShownMessageBox() {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
  return box;
}

BoxContents ContentsOf(HWND box) {
  BoxContents contents;
  EnumChildWindows(box, ReadChild, reinterpret_cast<LPARAM>(&contents));
  return contents;
}

}  // namespace win32_test
