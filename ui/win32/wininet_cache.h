#pragma once

#include "ui/win32/url_cache_enumeration.h"

namespace ui::win32 {

// WinINet's URL cache, the one the WebBrowser control fills, through its Unicode functions.
class WinInetCache : public WinInetFind {
 public:
  std::uint32_t FindFirst(std::span<std::byte> buffer, std::uint32_t& size, WinInetEntry& entry,
                          FindHandle& handle) override;
  std::uint32_t FindNext(FindHandle handle, std::span<std::byte> buffer, std::uint32_t& size,
                         WinInetEntry& entry) override;
  bool DeleteEntry(const std::string& sourceUrlName) override;
  void FindClose(FindHandle handle) override;
};

}  // namespace ui::win32
