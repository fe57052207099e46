/*
 * Walks and prunes WinINet's URL cache. Each find has the system write a variable-sized record
 * into the caller's buffer, and Outcome turns it into a WinInetEntry or an error code. The handle
 * from FindFirst drives FindNext and ends with FindClose.
 */
#include "ui/win32/wininet_cache.h"

#include <windows.h>

#include <wininet.h>

#include <algorithm>

#include "ui/win32/text.h"

namespace ui::win32 {

// Outcome returns Windows' own values unconverted, so the interface's constants must equal them; a
// mismatch stops the build.
static_assert(WinInetFind::kErrorSuccess == ERROR_SUCCESS);
static_assert(WinInetFind::kErrorInvalidData == ERROR_INVALID_DATA);
static_assert(WinInetFind::kErrorInsufficientBuffer == ERROR_INSUFFICIENT_BUFFER);
static_assert(WinInetFind::kErrorNoMoreItems == ERROR_NO_MORE_ITEMS);
static_assert(WinInetFind::kCookieCacheEntry == COOKIE_CACHE_ENTRY);

namespace {

// The record lies at the start of the caller's buffer; never more room than the buffer has.
INTERNET_CACHE_ENTRY_INFOW* Record(std::span<std::byte> buffer, DWORD& bytes, std::uint32_t size) {
  // A size of 8000 with a 4096-byte buffer is passed on as 4096.
  bytes = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(buffer.size()));
  return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.data());
}

// What a find call left: the entry on success, else the error and, for lack of room, the
// size the record needs.
std::uint32_t Outcome(bool found, const INTERNET_CACHE_ENTRY_INFOW* record, DWORD bytes,
                      std::uint32_t& size, WinInetEntry& entry) {
  if (!found) {
    // Read before any other call can overwrite it.
    const DWORD error = GetLastError();
    // With any other error, the caller's size stays as it was.
    if (error == ERROR_INSUFFICIENT_BUFFER) size = bytes;
    return error;
  }
  // The name is copied out of the record, so the entry stays valid when the buffer is reused.
  entry.sourceUrlName =
      record->lpszSourceUrlName != nullptr ? Narrow(record->lpszSourceUrlName) : std::string();
  entry.cacheEntryType = record->CacheEntryType;
  return ERROR_SUCCESS;
}

}  // namespace

// A null pattern: every entry.
std::uint32_t WinInetCache::FindFirst(std::span<std::byte> buffer, std::uint32_t& size,
                                      WinInetEntry& entry, FindHandle& handle) {
  DWORD bytes = 0;
  INTERNET_CACHE_ENTRY_INFOW* record = Record(buffer, bytes, size);
  HANDLE found = FindFirstUrlCacheEntryW(nullptr, record, &bytes);
  const std::uint32_t error = Outcome(found != nullptr, record, bytes, size, entry);
  // On failure the caller's handle is left unchanged, and there is nothing to close.
  if (found != nullptr) handle = reinterpret_cast<FindHandle>(found);
  return error;
}

std::uint32_t WinInetCache::FindNext(FindHandle handle, std::span<std::byte> buffer,
                                     std::uint32_t& size, WinInetEntry& entry) {
  DWORD bytes = 0;
  INTERNET_CACHE_ENTRY_INFOW* record = Record(buffer, bytes, size);
  // The end of the cache also arrives as a failure, with ERROR_NO_MORE_ITEMS as its code.
  const BOOL found = FindNextUrlCacheEntryW(reinterpret_cast<HANDLE>(handle), record, &bytes);
  return Outcome(found != FALSE, record, bytes, size, entry);
}

bool WinInetCache::DeleteEntry(const std::string& sourceUrlName) {
  // Reports only whether the deletion worked; the error code is not passed on.
  return DeleteUrlCacheEntryW(Widen(sourceUrlName).c_str()) != FALSE;
}

void WinInetCache::FindClose(FindHandle handle) {
  FindCloseUrlCache(reinterpret_cast<HANDLE>(handle));
}

}  // namespace ui::win32
