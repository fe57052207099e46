/*
 * Queues a host's microphone requests behind one posted question, then hands the stored answer to
 * the queued callbacks; later requests and state queries read that answer.
 */
#include "pages/microphone_question.h"

#include <utility>

namespace {

constexpr const char* kTitle = "麦克风权限";

std::string QuestionText(const std::string& host) {
  return "游戏页面（" + host + "）请求使用麦克风，您是否允许？";
}

}  // namespace

void MicrophoneQuestion::Request(const std::string& host,
                                 std::function<void(bool allowed)> answer) {
  if (const auto known = answers_.find(host); known != answers_.end()) {
    answer(known->second);
    return;
  }
  auto& waiting = waiting_[host];
  waiting.push_back(std::move(answer));
  // Only the first waiter posts the question; a second finds size 2 and just joins the list.
  if (waiting.size() == 1) toolkit_.Post([this, host] { Ask(host); });
}

browser::PermissionState MicrophoneQuestion::State(const std::string& host) const {
  const auto known = answers_.find(host);
  if (known == answers_.end()) return browser::PermissionState::Prompt;
  return known->second ? browser::PermissionState::Granted : browser::PermissionState::Denied;
}

void MicrophoneQuestion::Ask(const std::string& host) {
  const bool allowed = owner_.AskYesNo(QuestionText(host), kTitle);
  answers_[host] = allowed;
  // With the answer stored and the list detached, a request made inside a callback is answered at
  // once.
  const auto waiting = waiting_.extract(host);
  for (const auto& answer : waiting.mapped()) answer(allowed);
}
