/*
 * Pins down the size rule of WriteUrlCacheRecord: a record takes the header, the name and a zero
 * byte, and both the real buffer and the size the caller claims must hold it. One test walks the
 * boundary around that sum; the other tries, grows the buffer to the reported size and tries
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/gtk/url_cache_record.h"

namespace {

using ui::UrlCache;
using ui::UrlCacheEntry;
using ui::gtk::WriteUrlCacheRecord;

constexpr std::uint32_t kHeader = 8;

TEST(UrlCacheRecord, FitsOnlyWithRoomForHeaderNameAndZeroByte) {
  const std::string name = "vesharaweb.test";
  // For this name of 15 characters the sum is 8 + 15 + 1 = 24, so 23 is the largest size that must
  // be refused.
  const auto needed = static_cast<std::uint32_t>(kHeader + name.size() + 1);
  struct Case {
    std::uint32_t buffer;
    std::uint32_t size;  // the room the caller claims
    std::uint32_t answer;
  };
  const Case cases[] = {{needed, needed, UrlCache::kErrorSuccess},
                        {4096, 4096, UrlCache::kErrorSuccess},
                        {needed - 1, needed - 1, UrlCache::kErrorInsufficientBuffer},
                        {4096, needed - 1, UrlCache::kErrorInsufficientBuffer},
                        {needed - 1, 4096, UrlCache::kErrorInsufficientBuffer},
                        {0, 0, UrlCache::kErrorInsufficientBuffer}};
  for (const Case& c : cases) {
    std::vector<std::byte> buffer(c.buffer);
    std::uint32_t size = c.size;
    // Recognisable values, so that a refused call which still writes to the entry is noticed.
    UrlCacheEntry entry{"untouched", 7};
    EXPECT_EQ(WriteUrlCacheRecord(name, UrlCache::kCookieCacheEntry, buffer, size, entry), c.answer)
        << c.buffer << " " << c.size;
    if (c.answer == UrlCache::kErrorSuccess) {
      EXPECT_EQ(size, c.size);
      EXPECT_EQ(entry.sourceUrlName, name);
      EXPECT_EQ(entry.cacheEntryType, UrlCache::kCookieCacheEntry);
      EXPECT_EQ(buffer[needed - 1], std::byte{0});
    } else {
      // The size asked for is enough for the same record the next time.
      EXPECT_EQ(size, needed);
      EXPECT_EQ(entry.sourceUrlName, "untouched");
    }
  }
}

TEST(UrlCacheRecord, LongNamesAndEmptyNamesKeepEveryByte) {
  for (const std::string& name : {std::string(5000, 'x'), std::string()}) {
    std::vector<std::byte> buffer(4096);
    std::uint32_t size = 4096;
    UrlCacheEntry entry;
    const std::uint32_t first = WriteUrlCacheRecord(name, 0, buffer, size, entry);
    // 5000 characters need 5009 bytes, so the first call fails and leaves 5009 in size. The empty
    // name needs 9 and fits at once.
    if (first == UrlCache::kErrorInsufficientBuffer) buffer.resize(size);
    ASSERT_EQ(WriteUrlCacheRecord(name, 0, buffer, size, entry), UrlCache::kErrorSuccess);
    EXPECT_EQ(entry.sourceUrlName, name);
    EXPECT_EQ(entry.cacheEntryType, 0U);
  }
}

}  // namespace
