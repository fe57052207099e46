#include "cache/url_cache_sweep.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
constexpr std::uint32_t kInitialCapacity = 4096;
// ERROR_INVALID_DATA: ends the sweep as any other enumeration error does.
constexpr std::uint32_t kNoProgress = 13;
}  // namespace

// Driven by the last error: only a call that failed for lack of room is repeated, with the
// size it asked for, so no entry is skipped; each entry is deleted before the next is fetched.
bool SweepUrlCache(ui::UrlCache& cache) {
  std::vector<std::byte> buffer;
  std::uint32_t capacity = kInitialCapacity;
  ui::UrlCache::FindHandle handle = 0;
  ui::UrlCacheEntry entry;
  std::uint32_t lastError = ui::UrlCache::kErrorInsufficientBuffer;

  const auto fetch = [&] {
    std::uint32_t size = capacity;
    const std::uint32_t error = handle == 0 ? cache.FindFirst(buffer, size, entry, handle)
                                            : cache.FindNext(handle, buffer, size, entry);
    lastError = error;
    if (error != ui::UrlCache::kErrorInsufficientBuffer) return;
    // A record that claims not to fit in the room it already had would be asked for forever.
    if (size <= capacity) lastError = kNoProgress;
    capacity = size;
  };

  for (;;) {
    if (lastError == ui::UrlCache::kErrorInsufficientBuffer) {
      buffer.assign(capacity, std::byte{0});
      fetch();
    } else if (lastError == ui::UrlCache::kErrorSuccess) {
      if ((entry.cacheEntryType & ui::UrlCache::kCookieCacheEntry) == 0) {
        cache.DeleteEntry(entry.sourceUrlName);
      }
      fetch();
    } else {
      break;
    }
  }
  if (handle != 0) cache.FindClose(handle);
  return lastError == ui::UrlCache::kErrorNoMoreItems;
}
