#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/url_cache.h"

namespace ui::gtk {

// Writes one entry's record into the caller's buffer, as WinINet's enumeration does: a small
// header, then the name and a zero byte. size is the usable room on the way in; when the
// record does not fit, size becomes the room it needs and the answer is
// kErrorInsufficientBuffer, otherwise entry is filled in from the buffer and the answer is
// kErrorSuccess.
std::uint32_t WriteUrlCacheRecord(std::string_view name, std::uint32_t cacheEntryType,
                                  std::span<std::byte> buffer, std::uint32_t& size,
                                  UrlCacheEntry& entry);

}  // namespace ui::gtk
