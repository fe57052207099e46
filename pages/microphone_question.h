#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/browser/browser_peer.h"
#include "ui/form.h"
#include "ui/toolkit.h"

// Whether a page may use the microphone (a game's voice chat). The player is asked once a run
// for each host, by a question of the window that shows the page; the host's later requests get
// the same answer without a question.
class MicrophoneQuestion {
 public:
  MicrophoneQuestion(ui::Toolkit& toolkit, ui::Form& owner) : toolkit_(toolkit), owner_(owner) {}

  // Calls answer once: at once when the host's answer is known, else from the message loop once
  // the player has answered (the engine's event has returned by then). Requests that come while
  // the question is open wait for its answer.
  void Request(const std::string& host, std::function<void(bool allowed)> answer);
  // What a request from host would get now.
  browser::PermissionState State(const std::string& host) const;

 private:
  void Ask(const std::string& host);

  ui::Toolkit& toolkit_;
  ui::Form& owner_;
  std::map<std::string, bool> answers_;
  std::map<std::string, std::vector<std::function<void(bool allowed)>>> waiting_;
};
