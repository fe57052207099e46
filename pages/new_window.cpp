#include "pages/new_window.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "ui/shell.h"

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

// Spaces, quotes and control characters could split the address on a command line that the
// desktop builds from it; an engine's own addresses carry them escaped.
bool IsArgumentSafe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > ' ' && byte != 0x7F && c != '"';
}

// An http or https address that a browser's command line takes as one argument.
bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (StartsWithNoCase(url, scheme)) rest = url.substr(scheme.size());
  }
  return !rest.empty() && rest.front() != '/' &&
         std::all_of(url.begin(), url.end(), IsArgumentSafe);
}

}  // namespace

// Starting a browser may run a loop of the shell's own (a DDE conversation, COM calls), which
// must not run inside the engine's event.
void OpenNewWindow(ui::Toolkit& toolkit, const browser::NewWindowRequest& request) {
  if (!request.userGesture || !request.firstOfGesture) return;
  if (!IsWebAddress(request.url)) return;
  toolkit.Post([&shell = toolkit.GetShell(), url = request.url] { shell.OpenInWebBrowser(url); });
}
