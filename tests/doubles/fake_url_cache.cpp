/*
 * Enumerates the snapshot taken when the session was constructed while deletions go to the live
 * cache, so erasing entries midway neither shifts nor shortens the walk.
 */
#include "doubles/fake_url_cache.h"

#include <algorithm>

namespace fake {

std::vector<std::string> FakeUrlCache::Urls() const {
  std::vector<std::string> urls;
  for (const auto& e : entries) urls.push_back(e.sourceUrlName);
  return urls;
}

ui::UrlCache::Step UrlCacheSession::Next(ui::UrlCacheEntry& entry) {
  cache_.calls.push_back("Next");
  // Tested before the end of the snapshot, so a failAfter equal to the entry count fails where
  // kFinished would otherwise come.
  if (cache_.failAfter && next_ >= *cache_.failAfter) return Step::kFailed;
  if (next_ == snapshot_.size()) return Step::kFinished;
  entry = snapshot_[next_++];
  return Step::kEntry;
}

bool UrlCacheSession::DeleteEntry(const std::string& sourceUrlName) {
  cache_.calls.push_back("Delete " + sourceUrlName);
  if (cache_.whileDeleting) cache_.whileDeleting();
  if (cache_.undeletable.contains(sourceUrlName)) return false;
  return std::erase_if(cache_.entries, [&](const ui::UrlCacheEntry& e) {
           return e.sourceUrlName == sourceUrlName;
         }) > 0;
}

}  // namespace fake
