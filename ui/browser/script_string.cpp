/*
 * Turns text into a quoted script literal in one pass, byte by byte, so other UTF-8 sequences go
 * through unchanged.
 */
#include "ui/browser/script_string.h"

#include <cstdio>

namespace browser {

std::string ScriptString(std::string_view text) {
  std::string out = "'";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      // A tab, for example, becomes \x09.
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else if (text.substr(i, 3) == "\u2028" || text.substr(i, 3) == "\u2029") {
      // The two separators share their first two UTF-8 bytes, so the third decides which escape is
      // written.
      out += text[i + 2] == '\xa8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace browser
