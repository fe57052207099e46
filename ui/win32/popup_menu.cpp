#include "ui/win32/popup_menu.h"

#include <string>

#include "ui/win32/text.h"

namespace ui::win32 {

// Row n has the command n + 1: TrackPopupMenu answers 0 when nothing was picked. A tab puts
// the shortcut's text in the right-aligned column.
std::optional<std::size_t> TrackMenu(HWND owner, std::span<const MenuLine> lines, POINT at) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return std::nullopt;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = lines[i].caption;
    if (!lines[i].shortcutText.empty()) text += "\t" + lines[i].shortcutText;
    AppendMenuW(menu, MF_STRING, i + 1, Widen(text).c_str());
  }
  const BOOL command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                                      at.y, 0, owner, nullptr);
  DestroyMenu(menu);
  // A benign message switches tasks, or the next menu of a tray icon would close at once (as
  // TrackPopupMenu's documentation asks).
  PostMessageW(owner, WM_NULL, 0, 0);
  if (command <= 0) return std::nullopt;
  return static_cast<std::size_t>(command - 1);
}

}  // namespace ui::win32
