#include "cache/url_cache_sweep.h"

// Each entry is deleted before the next is asked for.
bool SweepUrlCache(ui::UrlCache& cache) {
  ui::UrlCacheEntry entry;
  for (;;) {
    switch (cache.Next(entry)) {
      case ui::UrlCache::Step::kEntry:
        if (!entry.cookie) cache.DeleteEntry(entry.sourceUrlName);
        break;
      case ui::UrlCache::Step::kFinished:
        return true;
      case ui::UrlCache::Step::kFailed:
        return false;
    }
  }
}
