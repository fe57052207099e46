#include "ui/win32/url_cache_enumeration.h"

#include <utility>

namespace ui::win32 {

UrlCacheEnumeration::UrlCacheEnumeration(std::unique_ptr<WinInetFind> find)
    : find_(std::move(find)) {}

UrlCacheEnumeration::~UrlCacheEnumeration() { Close(); }

UrlCache::Step UrlCacheEnumeration::Next(UrlCacheEntry& entry) {
  if (lastError_ == WinInetFind::kErrorSuccess) Fetch();
  while (lastError_ == WinInetFind::kErrorInsufficientBuffer) {
    buffer_.assign(capacity_, std::byte{0});
    Fetch();
  }
  if (lastError_ == WinInetFind::kErrorSuccess) {
    entry = {record_.sourceUrlName, (record_.cacheEntryType & WinInetFind::kCookieCacheEntry) != 0};
    return Step::kEntry;
  }
  buffer_.clear();
  Close();
  return lastError_ == WinInetFind::kErrorNoMoreItems ? Step::kFinished : Step::kFailed;
}

bool UrlCacheEnumeration::DeleteEntry(const std::string& sourceUrlName) {
  return find_->DeleteEntry(sourceUrlName);
}

// The pending request with the current capacity: the first until a handle exists.
void UrlCacheEnumeration::Fetch() {
  std::uint32_t size = capacity_;
  lastError_ = handle_ == 0 ? find_->FindFirst(buffer_, size, record_, handle_)
                            : find_->FindNext(handle_, buffer_, size, record_);
  if (lastError_ != WinInetFind::kErrorInsufficientBuffer) return;
  // A record that claims not to fit in the room it already had would be asked for forever.
  if (size <= capacity_) lastError_ = WinInetFind::kErrorInvalidData;
  capacity_ = size;
}

void UrlCacheEnumeration::Close() {
  if (handle_ == 0) return;
  find_->FindClose(handle_);
  handle_ = 0;
}

}  // namespace ui::win32
