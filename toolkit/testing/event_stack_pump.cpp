// The pumps of pump.h that know the toolkit's event stack.  Kept apart from
// pump.cpp, so that a harness that only waits (the end-to-end tests, the
// benchmark) links no toolkit code.
#include "toolkit/base/win.h"
#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_stack.h"
#include "toolkit/testing/pump.h"

namespace tktest {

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
