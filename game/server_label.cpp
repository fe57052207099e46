#include "game/server_label.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr std::string_view kServerPrefix = "http://s";
}

// Byte positions of UTF-8 text: the prefix and the dot are ASCII, so the cut never splits a
// character, and ASCII addresses give the same positions as ANSI ones.
std::optional<std::string> ServerLabel(std::string_view url, std::string_view titleText) {
  std::string lower(url);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::tolower(c) : c); });
  const std::size_t prefix = lower.find(kServerPrefix);
  if (prefix == std::string::npos) return std::nullopt;

  // The first dot of the whole address, which may lie before the prefix.
  const std::size_t dot = url.find('.');
  const std::size_t start = prefix + kServerPrefix.size();
  std::string number;
  if (dot != std::string_view::npos && dot > start) {
    number = url.substr(start, dot - start);
  }
  return std::string(titleText) + number + "服";
}
