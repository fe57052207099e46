// The server label from a game address the operator's site chose: the input is the address.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "game/server_label.h"

namespace {

const std::string kTitle = "网页游戏-VesharaWEB-";
const std::string kSuffix = "服";
constexpr std::string_view kPrefix = "http://s";

bool IsUtf8(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) != FALSE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  const auto label = ServerLabel(url, kTitle);

  std::string lower = url;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const std::size_t prefix = lower.find(kPrefix);
  FUZZ_CHECK(label.has_value() == (prefix != std::string::npos));
  if (!label) return 0;

  // The title, then the text between the prefix and the address's first dot, then the suffix.
  FUZZ_CHECK(label->size() >= kTitle.size() + kSuffix.size());
  FUZZ_CHECK(label->starts_with(kTitle) && label->ends_with(kSuffix));
  const std::string number =
      label->substr(kTitle.size(), label->size() - kTitle.size() - kSuffix.size());
  const std::size_t start = prefix + kPrefix.size();
  FUZZ_CHECK(url.compare(start, number.size(), number) == 0);
  const std::size_t dot = url.find('.');
  if (number.empty()) {
    FUZZ_CHECK(dot == std::string::npos || dot <= start);
  } else {
    FUZZ_CHECK(dot == start + number.size());
  }
  // The cut lies next to ASCII characters, so it never splits a character.
  if (IsUtf8(url)) FUZZ_CHECK(IsUtf8(*label));
  return 0;
}
