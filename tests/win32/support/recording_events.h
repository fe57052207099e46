#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/browser/browser_peer.h"

namespace win32_test {

// Records the browser events as lines ("before <url>", "navigated top|frame <url>",
// "complete top|frame <url>", "download", "error <url>", "new window <url>") and
// lets a test decide about cancelling.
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
  void ProcessGone() override { lines.push_back("gone"); }
  void NavigateError(const std::string& url, bool& cancel) override {
    lines.push_back("error " + url);
    cancel = cancelErrors;
  }
  void BeforeUnload(bool& /*leave*/) override { lines.push_back("before unload"); }
  void NewWindow3(const browser::NewWindowRequest& request) override {
    lines.push_back("new window " + request.url);
  }
  void FullScreen(bool entering) override {
    lines.push_back(entering ? "full screen" : "full screen left");
  }
  // The control asks for no permissions of its own.
  void MicrophoneRequest(const std::string& /*host*/,
                         std::function<void(bool allowed)> /*answer*/) override {}
  void MicrophoneQuery(const std::string& /*host*/, browser::PermissionState& /*state*/) override {}

  std::vector<std::string> lines;
  std::function<void(const std::string& url, bool& cancel)> onBeforeNavigate;
  bool cancelErrors = false;
};

}  // namespace win32_test
