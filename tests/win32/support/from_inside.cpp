/*
 * Runs the step from a 50 ms thread timer, which fires in whichever loop dispatches this thread's
 * messages, until the step returns true.
 */
#include "support/from_inside.h"

#include <windows.h>

namespace win32_test {

namespace {

// A timer callback takes no context argument, so the step reaches it through this pointer.
std::function<bool()>* pendingStep = nullptr;

void CALLBACK TakeStep(HWND, UINT, UINT_PTR timer, DWORD) {
  if (pendingStep != nullptr && (*pendingStep)()) KillTimer(nullptr, timer);
}

}  // namespace

FromInside::FromInside(std::function<bool()> step)
    : step_(std::move(step)), timer_(SetTimer(nullptr, 0, 50, TakeStep)) {
  pendingStep = &step_;
}

FromInside::~FromInside() {
  KillTimer(nullptr, timer_);
  pendingStep = nullptr;
}

}  // namespace win32_test
