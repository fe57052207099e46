#pragma once

#include "ui/win32/window_peer.h"

namespace ui::win32 {

// A LISTBOX of text rows in the order they were added, scrolled vertically.
class ListBoxWindowPeer : public WindowPeer, public ListBoxPeer {
 public:
  explicit ListBoxWindowPeer(HWND parent);
  void SetItemHeight(int height) override;
  void AddItem(std::string_view text) override;
  std::size_t ItemCount() const override;
  std::string Item(std::size_t index) const override;
};

}  // namespace ui::win32
