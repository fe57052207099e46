#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/url_cache.h"

namespace ui::win32 {

// One entry as its record in WinINet's enumeration describes it.
struct WinInetEntry {
  std::string sourceUrlName;
  std::uint32_t cacheEntryType = 0;
};

// WinINet's URL cache calls, as the enumeration makes them: each find call writes one entry's
// record into the caller's buffer or fails with the last error, and for lack of room sets size
// to the room the record needs. Plain C++, so that a scripted cache can stand in for the real
// one.
class WinInetFind {
 public:
  using FindHandle = std::uintptr_t;  // 0: none
  static constexpr std::uint32_t kErrorSuccess = 0;
  static constexpr std::uint32_t kErrorInvalidData = 13;
  static constexpr std::uint32_t kErrorInsufficientBuffer = 122;
  static constexpr std::uint32_t kErrorNoMoreItems = 259;
  static constexpr std::uint32_t kCookieCacheEntry = 0x00100000;

  virtual ~WinInetFind() = default;
  // Each returns kErrorSuccess with entry filled in from the record now in buffer, or the last
  // error. size is the buffer's usable size on the way in. FindFirst yields the handle only
  // when it succeeds.
  virtual std::uint32_t FindFirst(std::span<std::byte> buffer, std::uint32_t& size,
                                  WinInetEntry& entry, FindHandle& handle) = 0;
  virtual std::uint32_t FindNext(FindHandle handle, std::span<std::byte> buffer,
                                 std::uint32_t& size, WinInetEntry& entry) = 0;
  virtual bool DeleteEntry(const std::string& sourceUrlName) = 0;
  virtual void FindClose(FindHandle handle) = 0;
};

// The URL cache enumerated the WinINet way, driven by the last error: a buffer of 4096 bytes
// first, and only a call that failed for lack of room is repeated, with the size it asked for,
// so no entry is skipped. The enumeration ends on any other error, ERROR_NO_MORE_ITEMS being
// the one that finishes it, and its handle is closed then or, if it never ends, on
// destruction.
class UrlCacheEnumeration : public UrlCache {
 public:
  explicit UrlCacheEnumeration(std::unique_ptr<WinInetFind> find);
  ~UrlCacheEnumeration() override;
  UrlCacheEnumeration(const UrlCacheEnumeration&) = delete;
  UrlCacheEnumeration& operator=(const UrlCacheEnumeration&) = delete;

  Step Next(UrlCacheEntry& entry) override;
  bool DeleteEntry(const std::string& sourceUrlName) override;

 private:
  void Fetch();
  void Close();

  std::unique_ptr<WinInetFind> find_;
  std::vector<std::byte> buffer_;
  std::uint32_t capacity_ = 4096;
  WinInetFind::FindHandle handle_ = 0;
  WinInetEntry record_;
  // Success: the entry in record_ has been handed out, and the next call asks for the one
  // after it.
  std::uint32_t lastError_ = WinInetFind::kErrorInsufficientBuffer;
};

}  // namespace ui::win32
