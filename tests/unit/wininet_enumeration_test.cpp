/*
 * Runs the cache sweep over the real enumeration class, with a scripted WinINet underneath that
 * logs each call together with the buffer size offered. The enumeration fetches records one at a
 * time and the sweep deletes those that are not cookies. The logs show when the buffer grows, when
 * the handle is closed and which errors end the sweep.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "cache/url_cache_sweep.h"
#include "doubles/fake_wininet.h"
#include "ui/win32/url_cache_enumeration.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::win32::UrlCacheEnumeration;
using ui::win32::WinInetFind;

constexpr std::uint32_t kCookie = WinInetFind::kCookieCacheEntry;
constexpr std::uint32_t kNormal = 1;  // NORMAL_CACHE_ENTRY

// The cache cleaner's sweep over the Win32 backend's enumeration of a scripted WinINet.
class WinInetSweepTest : public ::testing::Test {
 protected:
  bool Sweep() { return Sweep(std::make_unique<fake::WinInetSession>(cache)); }
  static bool Sweep(std::unique_ptr<WinInetFind> find) {
    // The enumeration owns the session and dies when this function returns, so the tests can
    // expect no open handle right after a sweep.
    UrlCacheEnumeration enumeration(std::move(find));
    return SweepUrlCache(enumeration);
  }
  fake::FakeWinInet cache;
};

TEST_F(WinInetSweepTest, DeletesEverythingButCookiesAndClosesTheEnumeration) {
  // The cookie type is one bit among others: the last entry also carries the normal bit and must
  // still be kept.
  cache.entries = {{"http://a.test/1.js", kNormal},
                   {"Cookie:player@a.test/", kCookie},
                   {"http://b.test/2.png", kNormal | 0x4},
                   {"Cookie:player@b.test/", kCookie | kNormal}};
  EXPECT_TRUE(Sweep());
  EXPECT_THAT(cache.Urls(), ElementsAre("Cookie:player@a.test/", "Cookie:player@b.test/"));
  // Each cookie shows as a FindNext with no Delete before the next one; the last FindNext finds
  // the end.
  EXPECT_THAT(
      cache.calls,
      ElementsAre("FindFirst 4096", "Delete http://a.test/1.js", "FindNext 4096", "FindNext 4096",
                  "Delete http://b.test/2.png", "FindNext 4096", "FindNext 4096", "Close"));
  EXPECT_EQ(cache.openHandles, 0);
}

TEST_F(WinInetSweepTest, GrowsTheBufferForALargeRecordWithoutSkippingIt) {
  cache.entries = {{"http://a.test/small", kNormal},
                   {"http://a.test/large", kNormal, 9000},
                   {"http://a.test/after", kNormal}};
  EXPECT_TRUE(Sweep());
  EXPECT_THAT(cache.Urls(), IsEmpty());
  // The 9000 byte record fails at 4096 and is asked for again at the size reported. The buffer
  // does not shrink afterwards, so the small record that follows is also fetched with 9000.
  EXPECT_THAT(cache.calls,
              ElementsAre("FindFirst 4096", "Delete http://a.test/small", "FindNext 4096",
                          "FindNext 9000", "Delete http://a.test/large", "FindNext 9000",
                          "Delete http://a.test/after", "FindNext 9000", "Close"));
}

TEST_F(WinInetSweepTest, ALargeFirstRecordIsAskedForAgainBeforeAnyHandleExists) {
  cache.entries = {{"http://a.test/large", kNormal, 5000}};
  EXPECT_TRUE(Sweep());
  // A first call that fails for lack of space yields no handle to continue from, so the retry has
  // to be FindFirst again and not FindNext.
  EXPECT_THAT(cache.calls, ElementsAre("FindFirst 4096", "FindFirst 5000",
                                       "Delete http://a.test/large", "FindNext 5000", "Close"));
}

TEST_F(WinInetSweepTest, AnEmptyCacheEndsAtOnceWithNothingToClose) {
  EXPECT_TRUE(Sweep());
  // No handle was ever obtained, hence no Close.
  EXPECT_THAT(cache.calls, ElementsAre("FindFirst 4096"));
}

TEST_F(WinInetSweepTest, AnEnumerationErrorStopsTheSweepAndIsReported) {
  cache.entries = {{"http://a.test/1", kNormal}, {"http://a.test/2", kNormal}};
  // One record is delivered, then the error: the first entry is already deleted, the second stays,
  // and the handle is closed all the same.
  cache.failAfter = {{1, 1117}};  // ERROR_IO_DEVICE
  EXPECT_FALSE(Sweep());
  EXPECT_THAT(cache.Urls(), ElementsAre("http://a.test/2"));
  EXPECT_EQ(cache.openHandles, 0);
}

TEST_F(WinInetSweepTest, AFailedDeletionDoesNotStopTheSweep) {
  cache.entries = {{"http://a.test/locked", kNormal}, {"http://a.test/free", kNormal}};
  cache.undeletable = {"http://a.test/locked"};
  // Success means the enumeration reached its end, not that each entry could be deleted.
  EXPECT_TRUE(Sweep());
  EXPECT_THAT(cache.Urls(), ElementsAre("http://a.test/locked"));
}

TEST_F(WinInetSweepTest, ARecordThatNeverFitsEndsTheSweepInsteadOfLooping) {
  class Stubborn : public fake::WinInetSession {
   public:
    using WinInetSession::WinInetSession;
    std::uint32_t FindFirst(std::span<std::byte>, std::uint32_t& size, ui::win32::WinInetEntry&,
                            FindHandle&) override {
      // Asks for the 4096 bytes it has just been offered, so growing to the requested size makes
      // no progress and a plain retry would go on forever.
      size = 4096;
      return kErrorInsufficientBuffer;
    }
  };
  EXPECT_FALSE(Sweep(std::make_unique<Stubborn>(cache)));
}

// Once over, the enumeration calls WinINet no more; one left before its end is closed all the
// same.
TEST(WinInetEnumerationTest, ClosesItsHandleOnceWhetherOrNotItEnds) {
  fake::FakeWinInet cache;
  cache.entries = {{"http://a.test/1", kNormal}};
  ui::UrlCacheEntry entry;
  {
    UrlCacheEnumeration left(std::make_unique<fake::WinInetSession>(cache));
    ASSERT_EQ(left.Next(entry), ui::UrlCache::Step::kEntry);
    EXPECT_EQ(cache.openHandles, 1);
  }
  // Next was called once and never reached the end, so it is the destructor that closed the
  // handle.
  EXPECT_EQ(cache.openHandles, 0);

  cache.calls.clear();
  UrlCacheEnumeration ended(std::make_unique<fake::WinInetSession>(cache));
  ASSERT_EQ(ended.Next(entry), ui::UrlCache::Step::kEntry);
  EXPECT_EQ(entry.sourceUrlName, "http://a.test/1");
  EXPECT_FALSE(entry.cookie);
  EXPECT_EQ(ended.Next(entry), ui::UrlCache::Step::kFinished);
  EXPECT_EQ(ended.Next(entry), ui::UrlCache::Step::kFinished);
  // Checked while the enumeration is still alive: Close came with the end of the records, and the
  // second kFinished was answered without another call.
  EXPECT_THAT(cache.calls, ElementsAre("FindFirst 4096", "FindNext 4096", "Close"));
}

}  // namespace
