#include "toolkit/testing/pump.h"

#include <algorithm>

#include "toolkit/base/win.h"
#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_stack.h"

namespace tktest {

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    FlushMessages();
    if (condition()) {
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left <= 0ms) {
      return false;
    }
    // Wakes for any new message, and at least every 50 ms for conditions
    // that change without one (another process, the X server).
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(left, 50ms).count()),
                              QS_ALLINPUT);
  }
}

void FlushMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void DrainEventStack() {
  while (tk::StackTop() > 0) {
    WAITEVENT();
  }
}

void Settle() {
  // Bounded: a window that keeps posting to itself must not hang a test.
  constexpr int kRounds = 100;
  MSG message;
  for (int round = 0; round < kRounds; ++round) {
    FlushMessages();
    DrainEventStack();
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) && tk::StackTop() == 0) {
      return;
    }
  }
}

}  // namespace tktest
