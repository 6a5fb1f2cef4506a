#include "toolkit/testing/pump.h"

#include <algorithm>

#include "toolkit/base/win.h"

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
    // Wakes for any new message, and every 10 ms for conditions that change
    // without one (another process, the X server).  Waiting on the thread's
    // own queue keeps its windows answering meanwhile.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(left, 10ms).count()),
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

}  // namespace tktest
