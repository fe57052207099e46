/*
 * Runs the cache sweep against the real WinINet cache of the test profile. RecordingCache sits
 * between the enumeration and WinInetCache, forwarding each call while noting in a Recorded what
 * was found, deleted or too big for the buffer. The tests commit pages and cookies, sweep, and
 * then compare that record with what the cache itself still holds. Cookies survive a sweep, so the
 * fixture's destructor removes its own.
 */
#include <windows.h>

#include <wininet.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cache/url_cache_sweep.h"
#include "support/win32_fixture.h"
#include "ui/win32/text.h"
#include "ui/win32/url_cache_enumeration.h"
#include "ui/win32/wininet_cache.h"

namespace {

using ui::win32::Narrow;
using ui::win32::WinInetEntry;

// What a sweep asked of the real cache.
struct Recorded {
  std::vector<std::string> found;
  // Addresses the sweep asked to delete, noted before the attempt and whether or not it succeeds.
  std::vector<std::string> deleted;
  // The sizes that records too big for the buffer asked for.
  std::vector<std::uint32_t> neededSizes;
};

// The real cache, with what the sweep asked of it on record.
class RecordingCache : public ui::win32::WinInetFind {
 public:
  explicit RecordingCache(Recorded& recorded) : recorded_(recorded) {}
  std::uint32_t FindFirst(std::span<std::byte> buffer, std::uint32_t& size, WinInetEntry& entry,
                          FindHandle& handle) override {
    const std::uint32_t error = real_.FindFirst(buffer, size, entry, handle);
    return Note(error, size, entry);
  }
  std::uint32_t FindNext(FindHandle handle, std::span<std::byte> buffer, std::uint32_t& size,
                         WinInetEntry& entry) override {
    const std::uint32_t error = real_.FindNext(handle, buffer, size, entry);
    return Note(error, size, entry);
  }
  bool DeleteEntry(const std::string& sourceUrlName) override {
    recorded_.deleted.push_back(sourceUrlName);
    return real_.DeleteEntry(sourceUrlName);
  }
  void FindClose(FindHandle handle) override { real_.FindClose(handle); }

 private:
  // Sorts a find result by its error code and hands the code back unchanged, so the sweep behaves
  // as it would without the recorder. On success the entry is filled in; when the buffer is too
  // small, size holds the room needed. Other codes leave no record.
  std::uint32_t Note(std::uint32_t error, std::uint32_t size, const WinInetEntry& entry) {
    if (error == kErrorSuccess) recorded_.found.push_back(entry.sourceUrlName);
    if (error == kErrorInsufficientBuffer) recorded_.neededSizes.push_back(size);
    return error;
  }
  ui::win32::WinInetCache real_;
  Recorded& recorded_;
};

bool RecordedSweep(Recorded& recorded) {
  // The enumeration takes ownership of the recorder and both are gone on return, so the results
  // are kept in the caller's Recorded.
  ui::win32::UrlCacheEnumeration cache(std::make_unique<RecordingCache>(recorded));
  return SweepUrlCache(cache);
}

// Wine's WinINet, in the test prefix's profile.
class UrlCacheTest : public win32_test::Win32Test {
 protected:
  ~UrlCacheTest() override {
    // Deleting a cookie that a test did not commit simply fails, and that result is ignored.
    for (const std::wstring& cookie : kCookies) DeleteUrlCacheEntryW(cookie.c_str());
  }

  // An entry as the browser leaves one: a file of content, committed under its address.
  static void Commit(const std::wstring& url, DWORD type) {
    wchar_t file[MAX_PATH] = {};
    // A failed ASSERT here leaves Commit but not the calling test, which goes on to its next
    // statement.
    ASSERT_TRUE(CreateUrlCacheEntryW(url.c_str(), 0, L"txt", file, 0)) << GetLastError();
    HANDLE handle =
        CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(handle, "content", 7, &written, nullptr);
    CloseHandle(handle);
    // A zero time tells the cache that expiry and last modification are unknown.
    const FILETIME never{};
    ASSERT_TRUE(
        CommitUrlCacheEntryW(url.c_str(), file, never, never, type, nullptr, 0, L"txt", nullptr))
        << GetLastError();
  }

  static bool InCache(const std::wstring& url) {
    DWORD size = 0;
    // The query passes no buffer, so an existing entry normally answers that the buffer is too
    // small. That error therefore counts as present, and other errors as absent.
    return GetUrlCacheEntryInfoW(url.c_str(), nullptr, &size) ||
           GetLastError() == ERROR_INSUFFICIENT_BUFFER;
  }

  static bool Has(const std::vector<std::string>& names, const std::wstring& url) {
    return std::find(names.begin(), names.end(), Narrow(url)) != names.end();
  }

  const std::vector<std::wstring> kCookies = {L"Cookie:player@vesharaweb.test/",
                                              L"Cookie:player@s12.vesharaweb.test/"};
};

TEST_F(UrlCacheTest, TheSweepDeletesEveryEntryButTheCookiesAndGrowsItsBufferForLongOnes) {
  const std::vector<std::wstring> pages = {L"http://vesharaweb.test/index.html",
                                           L"http://s12.vesharaweb.test/game.js",
                                           L"http://vesharaweb.test/网页游戏.png"};
  // Its address alone takes more than the first buffer's 4096 bytes as UTF-16.
  const std::wstring longPage = L"http://vesharaweb.test/long?" + std::wstring(3000, L'q');
  for (const std::wstring& page : pages) Commit(page, NORMAL_CACHE_ENTRY);
  Commit(longPage, NORMAL_CACHE_ENTRY);
  for (const std::wstring& cookie : kCookies) Commit(cookie, COOKIE_CACHE_ENTRY);
  // Without these two checks, an entry that was never stored would look like one that had been
  // swept.
  ASSERT_TRUE(InCache(longPage));
  ASSERT_TRUE(InCache(kCookies[0]));

  Recorded cache;
  EXPECT_TRUE(RecordedSweep(cache));

  for (const std::wstring& page : pages) {
    EXPECT_FALSE(InCache(page)) << Narrow(page);
    EXPECT_TRUE(Has(cache.deleted, page)) << Narrow(page);
  }
  EXPECT_FALSE(InCache(longPage));
  EXPECT_TRUE(Has(cache.deleted, longPage)) << "fetched again with the room it asked for";
  ASSERT_FALSE(cache.neededSizes.empty());
  // The address has 28 + 3000 characters, which take 6056 bytes as UTF-16 before the rest of the
  // record is counted.
  EXPECT_GT(*std::max_element(cache.neededSizes.begin(), cache.neededSizes.end()), 6000U);
  for (const std::wstring& cookie : kCookies) {
    EXPECT_TRUE(InCache(cookie)) << Narrow(cookie);
    EXPECT_FALSE(Has(cache.deleted, cookie)) << Narrow(cookie);
  }
}

// Once swept, the cache holds cookies at most; without them nothing at all.
TEST_F(UrlCacheTest, ASweptOrEmptyCacheSweepsCleanly) {
  Commit(L"http://vesharaweb.test/again.html", NORMAL_CACHE_ENTRY);
  Commit(kCookies[0], COOKIE_CACHE_ENTRY);
  // This first sweep goes through the toolkit's own cache object and clears the pages, so the
  // recorded one after it must find nothing to delete.
  ASSERT_TRUE(SweepUrlCache(*toolkit.OpenUrlCache()));

  Recorded swept;
  EXPECT_TRUE(RecordedSweep(swept));
  EXPECT_EQ(swept.deleted, std::vector<std::string>{});
  EXPECT_TRUE(Has(swept.found, kCookies[0])) << "the enumeration reaches the cookies";

  // Everything found is deleted, not just kCookies, because a cookie left by something else in the
  // profile would also keep the cache from being empty.
  for (const std::string& cookie : swept.found)
    DeleteUrlCacheEntryW(ui::win32::Widen(cookie).c_str());
  Recorded empty;
  EXPECT_TRUE(RecordedSweep(empty));
  EXPECT_EQ(empty.found, std::vector<std::string>{});
}

}  // namespace
