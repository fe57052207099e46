#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/url_cache.h"

namespace fake {

struct CachedEntry {
  std::string url;
  std::uint32_t type = 0;
  // Bytes the entry's record takes: a header and the URL, unless given.
  std::uint32_t recordSize = 0;
};

// The cache's content, and a log of the calls made on it: "FindFirst <size>",
// "FindNext <size>", "Delete <url>", "Close".
class FakeUrlCache {
 public:
  std::vector<CachedEntry> entries;
  std::set<std::string> undeletable;
  // The enumeration fails with this error after handing out this many entries.
  std::optional<std::pair<std::size_t, std::uint32_t>> failAfter;
  std::vector<std::string> calls;
  int openHandles = 0;
  // Runs at each deletion, standing for what the user does while the sweep waits.
  std::function<void()> whileDeleting;

  std::vector<std::string> Urls() const;
};

// One enumeration over a FakeUrlCache, as the toolkit hands it out.
class UrlCacheSession : public ui::UrlCache {
 public:
  explicit UrlCacheSession(FakeUrlCache& cache) : cache_(cache) {}
  std::uint32_t FindFirst(std::span<std::byte> buffer, std::uint32_t& size,
                          ui::UrlCacheEntry& entry, FindHandle& handle) override;
  std::uint32_t FindNext(FindHandle handle, std::span<std::byte> buffer, std::uint32_t& size,
                         ui::UrlCacheEntry& entry) override;
  bool DeleteEntry(const std::string& sourceUrlName) override;
  void FindClose(FindHandle handle) override;

 private:
  std::uint32_t Fetch(std::span<std::byte> buffer, std::uint32_t& size, ui::UrlCacheEntry& entry);

  FakeUrlCache& cache_;
  std::vector<CachedEntry> snapshot_;
  std::size_t next_ = 0;
};

}  // namespace fake
