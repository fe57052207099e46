/*
 * Plays a URL cache enumeration from scripted entries: FindFirst copies them and rewinds, FindNext
 * goes on from the same position, and both leave the size check and the hand-out to Fetch.
 * Deletions change the live cache but not the copy, so a sweep can delete while it enumerates. A
 * successful FindFirst raises openHandles and FindClose lowers it, so the count shows whether the
 * caller closed what it opened.
 */
#include "doubles/fake_wininet.h"

#include <algorithm>

namespace fake {

namespace {
constexpr std::uint32_t kRecordHeader = 80;
constexpr ui::win32::WinInetFind::FindHandle kHandle = 7;
}  // namespace

std::vector<std::string> FakeWinInet::Urls() const {
  std::vector<std::string> urls;
  for (const auto& e : entries) urls.push_back(e.url);
  return urls;
}

std::uint32_t WinInetSession::FindFirst(std::span<std::byte> buffer, std::uint32_t& size,
                                        ui::win32::WinInetEntry& entry, FindHandle& handle) {
  cache_.calls.push_back("FindFirst " + std::to_string(size));
  snapshot_ = cache_.entries;
  next_ = 0;
  const std::uint32_t error = Fetch(buffer, size, entry);
  // A failed first call opens no handle, so a caller that retries with a larger buffer owes one
  // FindClose, not two.
  if (error == kErrorSuccess) {
    handle = kHandle;
    ++cache_.openHandles;
  }
  return error;
}

std::uint32_t WinInetSession::FindNext(FindHandle handle, std::span<std::byte> buffer,
                                       std::uint32_t& size, ui::win32::WinInetEntry& entry) {
  cache_.calls.push_back("FindNext " + std::to_string(size));
  if (handle != kHandle) return 6;  // ERROR_INVALID_HANDLE
  return Fetch(buffer, size, entry);
}

// Like WinINet: a record that does not fit is reported with its size and handed out again on
// the next call.
std::uint32_t WinInetSession::Fetch(std::span<std::byte> buffer, std::uint32_t& size,
                                    ui::win32::WinInetEntry& entry) {
  if (cache_.failAfter && next_ == cache_.failAfter->first) return cache_.failAfter->second;
  if (next_ == snapshot_.size()) return kErrorNoMoreItems;
  const WinInetRecord& e = snapshot_[next_];
  const std::uint32_t needed =
      e.recordSize != 0 ? e.recordSize : kRecordHeader + static_cast<std::uint32_t>(e.url.size());
  // A 20-byte URL without a recordSize needs 80 + 20 = 100 bytes: a size of 99 comes back as 100
  // and next_ stays put.
  if (size < needed || buffer.size() < size) {
    size = needed;
    return kErrorInsufficientBuffer;
  }
  entry = {e.url, e.type};
  ++next_;
  return kErrorSuccess;
}

bool WinInetSession::DeleteEntry(const std::string& sourceUrlName) {
  cache_.calls.push_back("Delete " + sourceUrlName);
  if (cache_.undeletable.contains(sourceUrlName)) return false;
  return std::erase_if(cache_.entries,
                       [&](const WinInetRecord& e) { return e.url == sourceUrlName; }) > 0;
}

void WinInetSession::FindClose(FindHandle handle) {
  cache_.calls.push_back("Close");
  if (handle == kHandle) --cache_.openHandles;
}

}  // namespace fake
