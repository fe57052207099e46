#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/url_cache.h"

namespace fake {

// The cache's content, and a log of the calls made on it: "Next", "Delete <url>".
class FakeUrlCache {
 public:
  std::vector<ui::UrlCacheEntry> entries;
  std::set<std::string> undeletable;
  // The enumeration fails after handing out this many entries.
  std::optional<std::size_t> failAfter;
  std::vector<std::string> calls;
  // Runs at each deletion, standing for what the user does while the sweep waits.
  std::function<void()> whileDeleting;

  std::vector<std::string> Urls() const;
};

// One enumeration over a FakeUrlCache, as the toolkit hands it out.
class UrlCacheSession : public ui::UrlCache {
 public:
  explicit UrlCacheSession(FakeUrlCache& cache) : cache_(cache), snapshot_(cache.entries) {}
  Step Next(ui::UrlCacheEntry& entry) override;
  bool DeleteEntry(const std::string& sourceUrlName) override;

 private:
  FakeUrlCache& cache_;
  std::vector<ui::UrlCacheEntry> snapshot_;
  std::size_t next_ = 0;
};

}  // namespace fake
