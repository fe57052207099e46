#pragma once

#include <webkit2/webkit2.h>

#include <vector>

#include "ui/url_cache.h"

namespace ui::gtk {

// WebKit's website data, enumerated as a URL cache: one entry per website record (a host's
// registrable domain). Deleting an entry empties that site's caches; its cookies stay, and a
// record that holds nothing but cookies is reported as a cookie entry.
class WebKitUrlCache : public UrlCache {
 public:
  explicit WebKitUrlCache(WebKitWebsiteDataManager* manager);
  ~WebKitUrlCache() override;
  WebKitUrlCache(const WebKitUrlCache&) = delete;
  WebKitUrlCache& operator=(const WebKitUrlCache&) = delete;

  std::uint32_t FindFirst(std::span<std::byte> buffer, std::uint32_t& size, UrlCacheEntry& entry,
                          FindHandle& handle) override;
  std::uint32_t FindNext(FindHandle handle, std::span<std::byte> buffer, std::uint32_t& size,
                         UrlCacheEntry& entry) override;
  bool DeleteEntry(const std::string& sourceUrlName) override;
  void FindClose(FindHandle handle) override;

 private:
  // Writes the next record into buffer and moves past it, unless it does not fit.
  std::uint32_t Next(std::span<std::byte> buffer, std::uint32_t& size, UrlCacheEntry& entry);
  void Release();

  WebKitWebsiteDataManager* manager_;
  std::vector<WebKitWebsiteData*> records_;
  std::size_t next_ = 0;
  FindHandle handle_ = 0;
};

}  // namespace ui::gtk
