/*
 * Builds a script that writes a message and a link into the current document and can go to the
 * link's address after a delay. Texts are escaped twice, in the reverse of the order in which the
 * browser decodes them: first for HTML, then the finished markup as one script string.
 */
#include "ui/browser/local_page.h"

#include <cstdio>
#include <string_view>

namespace browser {

namespace {

// Text for an HTML attribute or element.
std::string HtmlEscaped(std::string_view text) {
  std::string out;
  // One pass over the input, so the ampersands of inserted entities are not escaped again: "a<b"
  // becomes "a&lt;b".
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A single-quoted script string; line breaks of every kind are escaped, so the text cannot end
// the string or the statement.
std::string ScriptString(std::string_view text) {
  std::string out = "'";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      // Holds the four characters of the escape and the terminating null; a line feed becomes
      // \x0a.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else if (text.substr(i, 3) == "\u2028" || text.substr(i, 3) == "\u2029") {
      // Both separators are three UTF-8 bytes that differ only in the last, A8 or A9. The extra
      // step of two, with the loop's own, passes all three.
      out += text[i + 2] == '\xa8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

std::string LocalPageScript(const LocalPage& page) {
  const std::string html =
      "<body bgcolor=\"#0e0905\"><p align=\"center\" style=\"margin-top:30vh\">"
      "<font color=\"#cccccc\">" +
      HtmlEscaped(page.message) + "……</font></p><p align=\"center\"><a href=\"" +
      HtmlEscaped(page.address) + "\" style=\"color:#cccccc\">" + HtmlEscaped(page.linkText) +
      "</a></p></body>";
  std::string script = "document.write(" + ScriptString(html) + ");";
  // Zero or a negative delay writes no timer. The address here is only script-escaped, since it is
  // not part of any markup; 5 seconds become 5000 milliseconds.
  if (page.retrySeconds > 0) {
    script += "setTimeout(function () { location.href = " + ScriptString(page.address) + "; }, " +
              std::to_string(page.retrySeconds * 1000) + ");";
  }
  return script;
}

}  // namespace browser
