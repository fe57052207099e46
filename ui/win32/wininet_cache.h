#pragma once

#include "ui/url_cache.h"

namespace ui::win32 {

// WinINet's URL cache, the one the WebBrowser control fills, through its Unicode functions.
class WinInetUrlCache : public UrlCache {
 public:
  std::uint32_t FindFirst(std::span<std::byte> buffer, std::uint32_t& size, UrlCacheEntry& entry,
                          FindHandle& handle) override;
  std::uint32_t FindNext(FindHandle handle, std::span<std::byte> buffer, std::uint32_t& size,
                         UrlCacheEntry& entry) override;
  bool DeleteEntry(const std::string& sourceUrlName) override;
  void FindClose(FindHandle handle) override;
};

}  // namespace ui::win32
