// The cache cleaner's sweep over the Win32 backend's enumeration of a URL cache filled by the
// pages the game loaded: entries of any name, type and record size, deletions that fail, an
// enumeration that breaks off with any error.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cache/url_cache_sweep.h"
#include "doubles/fake_wininet.h"
#include "fuzz/fuzz_check.h"
#include "ui/win32/url_cache_enumeration.h"

namespace {

using ui::win32::WinInetFind;

constexpr std::size_t kMaxEntries = 64;
// WinINet reports the size of a record it holds; 64 KiB is past any real address.
constexpr std::uint32_t kMaxRecordSize = 64 * 1024;

// The room each find call offered: 4096 bytes first, then never less; the first entry is asked
// for until it fits, and only then the next ones.
void CheckBufferGrowth(const std::vector<std::string>& calls) {
  FUZZ_CHECK(!calls.empty() && calls.front() == "FindFirst 4096");
  std::uint32_t offered = 4096;
  bool nextAskedFor = false;
  for (const std::string& call : calls) {
    const bool first = call.starts_with("FindFirst ");
    if (!first && !call.starts_with("FindNext ")) continue;
    FUZZ_CHECK(!(first && nextAskedFor));
    nextAskedFor = nextAskedFor || !first;
    const auto size = static_cast<std::uint32_t>(std::stoul(call.substr(call.find(' ') + 1)));
    FUZZ_CHECK(size >= offered);
    offered = size;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  fake::FakeWinInet cache;
  if (in.ConsumeBool()) {
    // Any error but success: the enumeration never answers success without an entry.
    const std::uint32_t errors[] = {
        WinInetFind::kErrorInsufficientBuffer,
        WinInetFind::kErrorNoMoreItems,
        6,
        13,
        31,
        in.ConsumeIntegralInRange<std::uint32_t>(1, std::numeric_limits<std::uint32_t>::max())};
    cache.failAfter = {in.ConsumeIntegralInRange<std::size_t>(0, kMaxEntries),
                       in.PickValueInArray(errors)};
  }
  std::set<std::string> names;
  while (in.remaining_bytes() > 0 && cache.entries.size() < kMaxEntries) {
    fake::WinInetRecord entry;
    entry.type =
        in.ConsumeBool() ? WinInetFind::kCookieCacheEntry : in.ConsumeIntegral<std::uint32_t>();
    entry.recordSize =
        in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<std::uint32_t>(0, kMaxRecordSize);
    entry.url = in.ConsumeRandomLengthString(4096);
    if (in.ConsumeBool()) cache.undeletable.insert(entry.url);
    // A cache holds one entry per address.
    if (names.insert(entry.url).second) cache.entries.push_back(entry);
  }
  const std::vector<fake::WinInetRecord> before = cache.entries;

  bool complete = false;
  {
    ui::win32::UrlCacheEnumeration enumeration(std::make_unique<fake::WinInetSession>(cache));
    complete = SweepUrlCache(enumeration);
    // The enumeration is closed as soon as it ends, not only when it goes.
    FUZZ_CHECK(cache.openHandles == 0);
  }

  // The entries handed out before the enumeration stopped; of those, each that is not a
  // cookie is deleted once, in order, and the rest stay.
  std::size_t handedOut = before.size();
  bool endReached = true;
  if (cache.failAfter && cache.failAfter->first <= before.size()) {
    handedOut = cache.failAfter->first;
    endReached = cache.failAfter->second == WinInetFind::kErrorNoMoreItems;
  }
  FUZZ_CHECK(complete == endReached);
  std::vector<std::string> expectedCalls;
  std::vector<std::string> remaining;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const fake::WinInetRecord& entry = before[i];
    const bool cookie = (entry.type & WinInetFind::kCookieCacheEntry) != 0;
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
  CheckBufferGrowth(cache.calls);
  // The enumeration is closed exactly when it was opened, and is the last call.
  FUZZ_CHECK(cache.openHandles == 0);
  const bool opened = handedOut > 0;
  FUZZ_CHECK(std::count(cache.calls.begin(), cache.calls.end(), "Close") == (opened ? 1 : 0));
  FUZZ_CHECK(!opened || cache.calls.back() == "Close");
  return 0;
}
