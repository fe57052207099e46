#include "ui/win32/list_box_peer.h"

#include "ui/win32/text.h"

namespace ui::win32 {

// The box keeps the height it is given instead of shrinking to whole rows.
ListBoxWindowPeer::ListBoxWindowPeer(HWND parent)
    : WindowPeer(CreateChildWindow(L"LISTBOX", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                                   WS_EX_CLIENTEDGE, parent)) {}

void ListBoxWindowPeer::SetItemHeight(int height) {
  SendMessageW(Window(), LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0));
}

void ListBoxWindowPeer::AddItem(std::string_view text) {
  SendMessageW(Window(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

std::size_t ListBoxWindowPeer::ItemCount() const {
  const LRESULT count = SendMessageW(Window(), LB_GETCOUNT, 0, 0);
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

// An index past the end reads as an empty row.
std::string ListBoxWindowPeer::Item(std::size_t index) const {
  const LRESULT length = SendMessageW(Window(), LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT read =
      SendMessageW(Window(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(read == LB_ERR ? 0 : static_cast<std::size_t>(read));
  return Narrow(text);
}

}  // namespace ui::win32
