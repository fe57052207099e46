/*
 * Turns a LocalPage into one line of script that PageKeeper runs in a blank page. Text is escaped
 * for HTML first and the finished markup is then quoted as a script string.
 */
#include "pages/local_page.h"

#include <string_view>

#include "ui/browser/script_string.h"

namespace {

// Text for an HTML attribute or element.
std::string HtmlEscaped(std::string_view text) {
  std::string out;
  // A single pass over the source, so the ampersand of an entity just written is not escaped
  // again: "a<b" becomes "a&lt;b".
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

}  // namespace

std::string LocalPageScript(const LocalPage& page) {
  const std::string html =
      "<body bgcolor=\"#0e0905\"><p align=\"center\" style=\"margin-top:30vh\">"
      "<font color=\"#cccccc\">" +
      HtmlEscaped(page.message) + "……</font></p><p align=\"center\"><a href=\"" +
      HtmlEscaped(page.address) + "\" style=\"color:#cccccc\">" + HtmlEscaped(page.linkText) +
      "</a></p></body>";
  std::string script = "document.write(" + browser::ScriptString(html) + ");";
  // The timer outlives the write; 30 seconds becomes a delay of 30000 milliseconds.
  if (page.retrySeconds > 0) {
    script += "setTimeout(function () { location.href = " + browser::ScriptString(page.address) +
              "; }, " + std::to_string(page.retrySeconds * 1000) + ");";
  }
  return script;
}
