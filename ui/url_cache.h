#pragma once

#include <string>

namespace ui {

// One entry of the browser's URL cache.
struct UrlCacheEntry {
  std::string sourceUrlName;
  // Cookies are kept by the sweep.
  bool cookie = false;
};

// The browser engine's URL cache, gone through once, one entry at a time.
class UrlCache {
 public:
  enum class Step {
    kEntry,     // entry holds the next entry
    kFinished,  // every entry has been handed out
    kFailed,    // the enumeration broke off before its end
  };

  virtual ~UrlCache() = default;
  // After kFinished or kFailed the enumeration is over and answers the same again.
  virtual Step Next(UrlCacheEntry& entry) = 0;
  // False when the entry could not be deleted.
  virtual bool DeleteEntry(const std::string& sourceUrlName) = 0;
};

}  // namespace ui
