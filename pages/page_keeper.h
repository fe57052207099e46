#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pages/local_page.h"
#include "ui/browser/web_browser.h"

// Keeps a window's page showing: loads it again when the engine process behind it ended, and
// shows local pages in place of pages that cannot be had. A page that dies again soon after
// such a reload is not reloaded in a loop: the stopped page shows, and only the player (its link,
// or the window's reload) brings the page back.
class PageKeeper {
 public:
  explicit PageKeeper(browser::WebBrowser& browser) : browser_(browser) {}

  // Navigates to address and remembers it until a page has arrived.
  void Load(const std::string& address);
  // The engine process ended under the page at address; now in milliseconds (TickCount).
  void ProcessGone(const std::string& address, const LocalPage& stopped, std::uint32_t now);
  // Shows page in place of the current one: a blank page is loaded and page written into it.
  void Show(const LocalPage& page);
  // The page at url could not be had: shows page in its place and returns true, unless it was
  // the blank page a local page is written into (an engine that cannot show even that would
  // only fail again).
  bool PageFailed(const std::string& url, const LocalPage& page);
  // Called from the window's NavigateComplete2: writes the page the blank page was loaded for;
  // true when it did.
  bool NavigateComplete2(const browser::Frame& frame, const std::string& url);
  // What a reload must load, where reloading the current document would not do: the address a
  // local page stands for, or the one loaded that has not arrived (the current document is
  // still the page before it). None when the current document is the page to reload.
  std::optional<std::string> AddressToReload() const;

 private:
  browser::WebBrowser& browser_;
  std::optional<std::string> pending_;
  std::optional<LocalPage> local_;
  bool written_ = false;
  bool stopped_ = false;
  std::optional<std::uint32_t> lastReload_;
};
