/*
 * Bounds message loops in two ways: PumpUntil runs its own loop and checks a deadline, while
 * LoopDeadline uses a timer to post a quit message to a loop run elsewhere.
 */
#include "support/pump.h"

#include <windows.h>

namespace win32_test {

namespace {

// Shared by every LoopDeadline and reset by the constructor, so two must not overlap.
bool expired = false;

void CALLBACK Expire(HWND, UINT, UINT_PTR, DWORD) {
  expired = true;
  PostQuitMessage(0);
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    MSG msg;
    // Runs before the deadline check, so even a timeout of 0 handles waiting messages and tests
    // done() once.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // Wakes for the next message, or soon enough to poll sockets and flags.
    const DWORD wait = static_cast<DWORD>(deadline - now < 20 ? deadline - now : 20);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
  }
}

LoopDeadline::LoopDeadline(unsigned timeoutMs) : timer_(SetTimer(nullptr, 0, timeoutMs, Expire)) {
  expired = false;
}

LoopDeadline::~LoopDeadline() { KillTimer(nullptr, timer_); }

bool LoopDeadline::Expired() const { return expired; }

}  // namespace win32_test
