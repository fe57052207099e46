#pragma once

#include <cstdint>
#include <functional>

namespace win32_test {

// Dispatches this thread's messages until done() holds or timeoutMs have passed; returns done().
bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs);

// Ends the thread's message loop if it still runs after timeoutMs, so that a test that fails
// to end its loop fails instead of hanging.
class LoopDeadline {
 public:
  explicit LoopDeadline(unsigned timeoutMs);
  ~LoopDeadline();
  LoopDeadline(const LoopDeadline&) = delete;
  LoopDeadline& operator=(const LoopDeadline&) = delete;
  bool Expired() const;

 private:
  std::uintptr_t timer_;
};

}  // namespace win32_test
