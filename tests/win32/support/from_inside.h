#pragma once

#include <cstdint>
#include <functional>

namespace win32_test {

// Acts from inside whatever modal loop runs (a menu's, a message box's, a modal form's): a
// thread timer retries step until it reports done. One at a time.
class FromInside {
 public:
  explicit FromInside(std::function<bool()> step);
  ~FromInside();
  FromInside(const FromInside&) = delete;
  FromInside& operator=(const FromInside&) = delete;

 private:
  std::function<bool()> step_;
  std::uintptr_t timer_;
};

}  // namespace win32_test
