#pragma once

#include <functional>
#include <string>
#include <vector>

#include "browser/browser_peer.h"

namespace win32_test {

// Records the browser events as lines ("before <url>", "navigated top|frame <url>",
// "complete top|frame <url>", "download") and lets a test decide about cancelling.
class RecordingEvents final : public browser::BrowserEvents {
 public:
  void BeforeNavigate2(const std::string& url, bool& cancel) override {
    lines.push_back("before " + url);
    if (onBeforeNavigate) onBeforeNavigate(url, cancel);
  }
  void NavigateComplete2(const browser::Frame& frame, const std::string& url) override {
    lines.push_back(std::string("navigated ") + (frame.topLevel ? "top " : "frame ") + url);
  }
  void DocumentComplete(const browser::Frame& frame, const std::string& url) override {
    lines.push_back(std::string("complete ") + (frame.topLevel ? "top " : "frame ") + url);
  }
  void DownloadComplete() override { lines.push_back("download"); }

  std::vector<std::string> lines;
  std::function<void(const std::string& url, bool& cancel)> onBeforeNavigate;
};

}  // namespace win32_test
