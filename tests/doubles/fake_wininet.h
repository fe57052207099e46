#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/win32/url_cache_enumeration.h"

namespace fake {

struct WinInetRecord {
  std::string url;
  std::uint32_t type = 0;
  // Bytes the entry's record takes: a header and the URL, unless given.
  std::uint32_t recordSize = 0;
};

// A scripted WinINet URL cache: its content, and a log of the calls made on it:
// "FindFirst <size>", "FindNext <size>", "Delete <url>", "Close".
class FakeWinInet {
 public:
  std::vector<WinInetRecord> entries;
  std::set<std::string> undeletable;
  // The enumeration fails with this error after handing out this many entries.
  std::optional<std::pair<std::size_t, std::uint32_t>> failAfter;
  std::vector<std::string> calls;
  int openHandles = 0;

  std::vector<std::string> Urls() const;
};

// WinINet's calls on a FakeWinInet, for one enumeration.
class WinInetSession : public ui::win32::WinInetFind {
 public:
  explicit WinInetSession(FakeWinInet& cache) : cache_(cache) {}
  std::uint32_t FindFirst(std::span<std::byte> buffer, std::uint32_t& size,
                          ui::win32::WinInetEntry& entry, FindHandle& handle) override;
  std::uint32_t FindNext(FindHandle handle, std::span<std::byte> buffer, std::uint32_t& size,
                         ui::win32::WinInetEntry& entry) override;
  bool DeleteEntry(const std::string& sourceUrlName) override;
  void FindClose(FindHandle handle) override;

 private:
  std::uint32_t Fetch(std::span<std::byte> buffer, std::uint32_t& size,
                      ui::win32::WinInetEntry& entry);

  FakeWinInet& cache_;
  std::vector<WinInetRecord> snapshot_;
  std::size_t next_ = 0;
};

}  // namespace fake
