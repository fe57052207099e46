/*
 * Packs a cache entry into a caller's buffer as header, name and zero byte, then fills the entry
 * by reading that record back.
 */
#include "ui/gtk/url_cache_record.h"

#include <cstring>

namespace ui::gtk {

namespace {

struct RecordHeader {
  std::uint32_t cacheEntryType;
  std::uint32_t nameLength;
};

}  // namespace

std::uint32_t WriteUrlCacheRecord(std::string_view name, std::uint32_t cacheEntryType,
                                  std::span<std::byte> buffer, std::uint32_t& size,
                                  UrlCacheEntry& entry) {
  // A five-character name needs 8 + 5 + 1 = 14 bytes. Both the stated size and the real buffer
  // must hold them, and on failure neither buffer nor entry is touched.
  const auto needed = static_cast<std::uint32_t>(sizeof(RecordHeader) + name.size() + 1);
  if (needed > size || needed > buffer.size()) {
    size = needed;
    return UrlCache::kErrorInsufficientBuffer;
  }
  const RecordHeader header{cacheEntryType, static_cast<std::uint32_t>(name.size())};
  std::memcpy(buffer.data(), &header, sizeof header);
  std::memcpy(buffer.data() + sizeof header, name.data(), name.size());
  buffer[sizeof header + name.size()] = std::byte{0};

  RecordHeader written{};
  // Copying avoids any demand on the buffer's alignment.
  std::memcpy(&written, buffer.data(), sizeof written);
  entry.cacheEntryType = written.cacheEntryType;
  entry.sourceUrlName.assign(reinterpret_cast<const char*>(buffer.data() + sizeof written),
                             written.nameLength);
  return UrlCache::kErrorSuccess;
}

}  // namespace ui::gtk
