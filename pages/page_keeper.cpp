#include "pages/page_keeper.h"

namespace {

// A page that dies again within this time of the reload that brought it back keeps dying.
constexpr std::uint32_t kReloadCalm = 10000;

}  // namespace

void PageKeeper::Load(const std::string& address) {
  pending_ = address;
  local_.reset();
  browser_.Navigate(address);
}

void PageKeeper::ProcessGone(const std::string& address, const LocalPage& stopped,
                             std::uint32_t now) {
  if (stopped_) return;
  if (lastReload_ && now - *lastReload_ < kReloadCalm) {
    stopped_ = true;
    Show(stopped);
    return;
  }
  lastReload_ = now;
  Load(address);
}

void PageKeeper::Show(const LocalPage& page) {
  pending_.reset();
  local_ = page;
  written_ = false;
  browser_.Navigate(browser::kBlankPage);
}

bool PageKeeper::PageFailed(const std::string& url, const LocalPage& page) {
  if (url == browser::kBlankPage) return false;
  Show(page);
  return true;
}

// Blank pages are the window's own (its first page, the local pages): only another page
// arriving ends what the keeper waits for or shows.
bool PageKeeper::NavigateComplete2(const browser::Frame& frame, const std::string& url) {
  if (!frame.topLevel) return false;
  if (url != browser::kBlankPage) {
    pending_.reset();
    local_.reset();
    stopped_ = false;
    return false;
  }
  if (!local_ || written_) return false;
  written_ = true;
  browser_.ExecScript(LocalPageScript(*local_));
  return true;
}

std::optional<std::string> PageKeeper::AddressToReload() const {
  if (local_) return local_->address;
  return pending_;
}
