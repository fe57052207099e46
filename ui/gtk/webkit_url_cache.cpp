#include "ui/gtk/webkit_url_cache.h"

#include <algorithm>
#include <chrono>

#include "ui/gtk/await_result.h"

namespace ui::gtk {

namespace {

// The HTTP cache, as WinINet's URL cache is the control's. What a page stores itself (its Cache
// API storage, a service worker's offline copy of the game) is the page's data, like its
// local storage.
constexpr auto kCacheTypes = static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE |
                                                                 WEBKIT_WEBSITE_DATA_DISK_CACHE);
constexpr auto kListedTypes =
    static_cast<WebKitWebsiteDataTypes>(kCacheTypes | WEBKIT_WEBSITE_DATA_COOKIES);

// How long the whole sweep waits for the engine's answers: an engine that gives none leaves
// the cache reported as not cleared, and the client usable.
constexpr std::chrono::seconds kAnswerTime{5};

}  // namespace

WebKitUrlCache::WebKitUrlCache(WebKitWebsiteDataManager* manager)
    : manager_(WEBKIT_WEBSITE_DATA_MANAGER(g_object_ref(manager))) {}

WebKitUrlCache::~WebKitUrlCache() {
  for (WebKitWebsiteData* record : records_) webkit_website_data_unref(record);
  g_object_unref(manager_);
}

// The records are fetched at the first call; a fetch that fails ends the enumeration, and so
// does a wait for the engine that ran out.
UrlCache::Step WebKitUrlCache::Next(UrlCacheEntry& entry) {
  if (!fetched_) {
    fetched_ = true;
    deadline_ = std::chrono::steady_clock::now() + kAnswerTime;
    failed_ = !Fetch();
  }
  if (failed_) return Step::kFailed;
  if (next_ >= records_.size()) return Step::kFinished;
  WebKitWebsiteData* record = records_[next_++];
  entry = {webkit_website_data_get_name(record),
           (webkit_website_data_get_types(record) & kCacheTypes) == 0};
  return Step::kEntry;
}

bool WebKitUrlCache::Fetch() {
  GAsyncResult* result =
      Await([this](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
        webkit_website_data_manager_fetch(manager_, kListedTypes, cancellable, done, data);
      });
  if (result == nullptr) return false;
  GError* error = nullptr;
  GList* records = webkit_website_data_manager_fetch_finish(manager_, result, &error);
  g_object_unref(result);
  if (error != nullptr) {
    g_error_free(error);
    return false;
  }
  for (GList* item = records; item != nullptr; item = item->next) {
    records_.push_back(static_cast<WebKitWebsiteData*>(item->data));
  }
  g_list_free(records);
  return true;
}

GAsyncResult* WebKitUrlCache::Await(const AsyncStart& start) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline_ - std::chrono::steady_clock::now());
  GAsyncResult* result = left.count() > 0 ? AwaitResult(start, left) : nullptr;
  if (result == nullptr) failed_ = true;
  return result;
}

// Only the caches go: cookies are never among the types removed.
bool WebKitUrlCache::DeleteEntry(const std::string& sourceUrlName) {
  const auto found = std::find_if(records_.begin(), records_.end(), [&](WebKitWebsiteData* r) {
    return sourceUrlName == webkit_website_data_get_name(r);
  });
  if (found == records_.end()) return false;
  GList one{*found, nullptr, nullptr};
  GAsyncResult* result =
      Await([this, &one](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
        webkit_website_data_manager_remove(manager_, kCacheTypes, &one, cancellable, done, data);
      });
  if (result == nullptr) return false;
  const bool removed =
      webkit_website_data_manager_remove_finish(manager_, result, nullptr) != FALSE;
  g_object_unref(result);
  return removed;
}

}  // namespace ui::gtk
