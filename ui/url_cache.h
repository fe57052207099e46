#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ui {

// One entry of the browser's URL cache, as its enumeration record describes it.
struct UrlCacheEntry {
  std::string sourceUrlName;
  std::uint32_t cacheEntryType = 0;
};

// The browser engine's URL cache, enumerated the WinINet way: each call writes one entry's
// record into the caller's buffer and fails for lack of room, reporting the size it needs.
class UrlCache {
 public:
  using FindHandle = std::uintptr_t;  // 0: none
  static constexpr std::uint32_t kErrorSuccess = 0;
  static constexpr std::uint32_t kErrorInsufficientBuffer = 122;
  static constexpr std::uint32_t kErrorNoMoreItems = 259;
  static constexpr std::uint32_t kCookieCacheEntry = 0x00100000;

  virtual ~UrlCache() = default;
  // Each returns kErrorSuccess with entry filled in from the record now in buffer, or an error
  // code; with kErrorInsufficientBuffer, size is set to the room the record needs. size is the
  // buffer's usable size on the way in. FindFirst yields the handle only when it succeeds.
  virtual std::uint32_t FindFirst(std::span<std::byte> buffer, std::uint32_t& size,
                                  UrlCacheEntry& entry, FindHandle& handle) = 0;
  virtual std::uint32_t FindNext(FindHandle handle, std::span<std::byte> buffer,
                                 std::uint32_t& size, UrlCacheEntry& entry) = 0;
  // False when the entry could not be deleted.
  virtual bool DeleteEntry(const std::string& sourceUrlName) = 0;
  virtual void FindClose(FindHandle handle) = 0;
};

}  // namespace ui
