#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <vector>

#include "ui/gtk/await_result.h"

#include "ui/url_cache.h"

namespace ui::gtk {

// WebKit's website data, enumerated as a URL cache: one entry per website record (a host's
// registrable domain). Deleting an entry empties that site's HTTP cache; its cookies and what
// its pages store themselves stay, and a record that holds nothing but cookies is reported as a
// cookie entry.
class WebKitUrlCache : public UrlCache {
 public:
  explicit WebKitUrlCache(WebKitWebsiteDataManager* manager);
  ~WebKitUrlCache() override;
  WebKitUrlCache(const WebKitUrlCache&) = delete;
  WebKitUrlCache& operator=(const WebKitUrlCache&) = delete;

  Step Next(UrlCacheEntry& entry) override;
  bool DeleteEntry(const std::string& sourceUrlName) override;

 private:
  // False when the data manager could not list its records.
  bool Fetch();
  // The operation's result, or null when the sweep's time for answers ran out: the
  // enumeration has then failed.
  GAsyncResult* Await(const AsyncStart& start);

  WebKitWebsiteDataManager* manager_;
  std::vector<WebKitWebsiteData*> records_;
  std::size_t next_ = 0;
  bool fetched_ = false;
  bool failed_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace ui::gtk
