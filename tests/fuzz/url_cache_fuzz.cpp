// The cache cleaner's sweep over a URL cache filled by the pages the game loaded: entries of
// any name, type and record size, deletions that fail, an enumeration that breaks off; and
// the GTK backend's record writer with each name in buffers of any size.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "cache/url_cache_sweep.h"
#include "doubles/fake_url_cache.h"
#include "fuzz/fuzz_check.h"
#include "ui/gtk/url_cache_record.h"

namespace {

using ui::UrlCache;

constexpr std::size_t kMaxEntries = 64;
// WinINet reports the size of a record it holds; 64 KiB is past any real address.
constexpr std::uint32_t kMaxRecordSize = 64 * 1024;

// A record too big for the room offered is reported with the room it needs, and fits there.
void CheckRecord(FuzzedDataProvider& in, const std::string& name, std::uint32_t type) {
  // Allocated to the exact length, so that a write past it is seen.
  std::vector<std::byte> buffer(in.ConsumeIntegralInRange<std::size_t>(0, name.size() + 64));
  const std::uint32_t offered = in.ConsumeIntegral<std::uint32_t>();
  std::uint32_t size = offered;
  ui::UrlCacheEntry entry{"untouched", 7};
  const std::uint32_t answer = ui::gtk::WriteUrlCacheRecord(name, type, buffer, size, entry);
  if (answer == UrlCache::kErrorSuccess) {
    FUZZ_CHECK(size == offered);
    FUZZ_CHECK(entry.sourceUrlName == name && entry.cacheEntryType == type);
    return;
  }
  FUZZ_CHECK(answer == UrlCache::kErrorInsufficientBuffer);
  FUZZ_CHECK(entry.sourceUrlName == "untouched" && entry.cacheEntryType == 7);
  FUZZ_CHECK(size > std::min<std::size_t>(offered, buffer.size()));
  std::vector<std::byte> grown(size);
  const std::uint32_t needed = size;
  FUZZ_CHECK(ui::gtk::WriteUrlCacheRecord(name, type, grown, size, entry) ==
             UrlCache::kErrorSuccess);
  FUZZ_CHECK(size == needed);
  FUZZ_CHECK(entry.sourceUrlName == name && entry.cacheEntryType == type);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  fake::FakeUrlCache cache;
  if (in.ConsumeBool()) {
    // Any error but success: the enumeration never answers success without an entry.
    const std::uint32_t errors[] = {
        UrlCache::kErrorInsufficientBuffer,
        UrlCache::kErrorNoMoreItems,
        6,
        13,
        31,
        in.ConsumeIntegralInRange<std::uint32_t>(1, std::numeric_limits<std::uint32_t>::max())};
    cache.failAfter = {in.ConsumeIntegralInRange<std::size_t>(0, kMaxEntries),
                       in.PickValueInArray(errors)};
  }
  std::set<std::string> names;
  while (in.remaining_bytes() > 0 && cache.entries.size() < kMaxEntries) {
    fake::CachedEntry entry;
    entry.type =
        in.ConsumeBool() ? UrlCache::kCookieCacheEntry : in.ConsumeIntegral<std::uint32_t>();
    entry.recordSize =
        in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<std::uint32_t>(0, kMaxRecordSize);
    entry.url = in.ConsumeRandomLengthString(4096);
    if (in.ConsumeBool()) cache.undeletable.insert(entry.url);
    CheckRecord(in, entry.url, entry.type);
    // A cache holds one entry per address.
    if (names.insert(entry.url).second) cache.entries.push_back(entry);
  }
  const std::vector<fake::CachedEntry> before = cache.entries;

  fake::UrlCacheSession session(cache);
  const bool complete = SweepUrlCache(session);

  // The entries handed out before the enumeration stopped; of those, each that is not a
  // cookie is deleted once, in order, and the rest stay.
  std::size_t handedOut = before.size();
  bool endReached = true;
  if (cache.failAfter && cache.failAfter->first <= before.size()) {
    handedOut = cache.failAfter->first;
    endReached = cache.failAfter->second == UrlCache::kErrorNoMoreItems;
  }
  FUZZ_CHECK(complete == endReached);
  std::vector<std::string> expectedCalls;
  std::vector<std::string> remaining;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const fake::CachedEntry& entry = before[i];
    const bool cookie = (entry.type & UrlCache::kCookieCacheEntry) != 0;
    if (i < handedOut && !cookie) expectedCalls.push_back("Delete " + entry.url);
    if (i >= handedOut || cookie || cache.undeletable.contains(entry.url)) {
      remaining.push_back(entry.url);
    }
  }
  std::vector<std::string> deletions;
  for (const std::string& call : cache.calls) {
    if (call.starts_with("Delete ")) deletions.push_back(call);
  }
  FUZZ_CHECK(deletions == expectedCalls);
  FUZZ_CHECK(cache.Urls() == remaining);
  // The enumeration is closed exactly when it was opened.
  FUZZ_CHECK(cache.openHandles == 0);
  const bool opened = handedOut > 0;
  FUZZ_CHECK(std::count(cache.calls.begin(), cache.calls.end(), "Close") == (opened ? 1 : 0));
  return 0;
}
